/*
 * Turns the player's touch into either a worn shield or stored ones. OnTriggerEnter filters the
 * touch and starts CollectCo, which spawns the shield and waits for the flash, or raises the
 * stored count. Both ways end by marking the item used, playing its sound and removing it.
 */
#include "game/items/power_ups/shield_collect.h"

#include "engine/core/engine.h"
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

void ShieldCollect::Describe() {
  // The enums are registered first because effectType below is an EffectNo field.
  DescribePowerUpTypes();
  engine::Register<ShieldCollect>("ShieldCollect")
      .Base<engine::Component>()
      .Field("useImmediately", &ShieldCollect::useImmediately)
      .Field("numberAddIfNoUseImmediately", &ShieldCollect::numberAddIfNoUseImmediately)
      .Field("effectType", &ShieldCollect::effectType)
      .Field("time", &ShieldCollect::time)
      .Field("hits", &ShieldCollect::hits)
      .Field("Shield", &ShieldCollect::Shield)
      .Field("hitFX", &ShieldCollect::hitFX)
      .Field("soundCollect", &ShieldCollect::soundCollect)
      .Field("isWork", &ShieldCollect::isWork);
}

void ShieldCollect::OnTriggerEnter(engine::Collider& other) {
  // A second collider of the player entering while the first one's pick-up runs is the same
  // touch.
  if (isWork || collecting_) return;
  Player* player = other.Owner()->GetComponent<Player>();
  if (!player) return;
  StartRoutine(CollectCo(player));
}

engine::Routine ShieldCollect::CollectCo(Player* player) {
  if (useImmediately) {
    // With a shield on or in god mode the pick-up stays for later.
    if (player->isUsingActions() && (player->GodMode || game::Shield::Exists())) co_return;
    collecting_ = true;
    // The namespace is needed because the member named Shield hides the class of that name in this
    // scope.
    game::Shield::Spawn(Shield, *Owner(), time, hits, hitFX, EffectNumber(effectType));
    // The flash runs as a routine of this component, so the item is removed only after it has
    // finished.
    co_await engine::WaitFor(StartRoutine(WhiteFlash()));
  } else {
    GlobalValue::storeShield(GlobalValue::storeShield() + numberAddIfNoUseImmediately);
  }
  isWork = true;
  level::PlaySfx(soundCollect);
  engine::Engine::Get().Remove(Owner());
}

}  // namespace game
