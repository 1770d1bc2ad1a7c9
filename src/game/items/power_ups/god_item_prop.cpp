/*
 * Turns a player's touch into god mode or into stored god modes. OnTriggerEnter filters the touch
 * and starts CollectCo, which applies the gain, plays the sound and switches the pick-up off.
 */
#include "game/items/power_ups/god_item_prop.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/global_value.h"
#include "game/items/power_ups/shield.h"
#include "game/items/power_ups/white_flash.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

void GodItemProp::Describe() {
  DescribePowerUpTypes();
  engine::Register<GodItemProp>("GodItemProp")
      .Base<engine::Component>()
      .Field("useImmediately", &GodItemProp::useImmediately)
      .Field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately)
      .Field("type", &GodItemProp::type)
      .Field("damage", &GodItemProp::damage)
      .Field("timeUse", &GodItemProp::timeUse)
      .Field("sound", &GodItemProp::sound);
}

void GodItemProp::OnTriggerEnter(engine::Collider& other) {
  if (!Owner()->ActiveInHierarchy() || collecting_) return;
  Player* player = other.Owner()->GetComponent<Player>();
  if (!player) return;
  StartRoutine(CollectCo(player));
}

engine::Routine GodItemProp::CollectCo(Player* player) {
  if (useImmediately) {
    // A refusal leaves the pick-up in place for a later touch. It takes both conditions: a player
    // using actions but with neither god mode nor a shield still gets the item.
    if (player->isUsingActions() && (player->GodMode || Shield::Exists())) co_return;
    // The pick-up stays active until the flash has ended, so this flag stops a second touch
    // meanwhile from starting god mode again. The storing branch does not wait and goes straight
    // on to the switch-off.
    collecting_ = true;
    player->InitGodmode(static_cast<int>(type), timeUse, damage);
    co_await engine::WaitFor(StartRoutine(WhiteFlash()));
  } else {
    GlobalValue::storeGod(GlobalValue::storeGod() + numberAddIfNoUseImmediately);
  }
  level::PlaySfx(sound);
  Owner()->SetActive(false);
}

}  // namespace game
