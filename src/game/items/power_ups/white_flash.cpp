#include "game/items/power_ups/white_flash.h"

#include "engine/core/kinds.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/items/power_ups/power_up_types.h"

namespace game {

engine::Routine WhiteFlash() {
  if (BlackScreenUI* b = BlackScreenUI::instance.Get()) b->Show(0.3f, engine::Color::White());
  co_await engine::WaitForSeconds(0.1f);
  if (BlackScreenUI* b = BlackScreenUI::instance.Get()) b->Hide(0.3f);
}

void DescribePowerUpTypes() {
  engine::RegisterEnum<GodmodeType>("GodmodeType", {{"Kill", 0}, {"Damage", 1}});
  engine::RegisterEnum<EffectNo>("EffectNo", {{"Effect1", 0}, {"Effect2", 1}, {"Effect3", 2}});
}

}  // namespace game
