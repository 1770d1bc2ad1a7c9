/*
 * Looks the screen up again after the wait, since the one shown may be gone by then.
 */
#include "game/items/power_ups/white_flash.h"

#include "game/camera/screen_effects/black_screen_ui.h"

namespace game {

engine::Routine WhiteFlash() {
  if (BlackScreenUI* b = BlackScreenUI::instance.Get()) b->Show(0.3f, engine::Color::White());
  co_await engine::WaitForSeconds(0.1f);
  if (BlackScreenUI* b = BlackScreenUI::instance.Get()) b->Hide(0.3f);
}

}  // namespace game
