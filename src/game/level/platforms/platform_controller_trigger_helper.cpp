/*
 * Switches a PlatformController's allowMoving according to where the player is. The trigger
 * callbacks only record in isDetectPlayer whether the player is inside; OnUpdate combines that
 * with the player's state and writes the flag, which the platform tests in its own OnLateUpdate.
 */
#include "game/level/platforms/platform_controller_trigger_helper.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

void PlatformControllerTriggerHelper::Describe() {
  using T = PlatformControllerTriggerHelper;
  engine::Register<T>("PlatformControllerTriggerHelper")
      .Base<engine::Component>()
      .Field("needKeepContact", &T::needKeepContact)
      .Field("moveWhenLedge", &T::moveWhenLedge)
      .Field("moveWhenClimbVine", &T::moveWhenClimbVine)
      .Field("moveWhenStandOn", &T::moveWhenStandOn)
      .Field("platformController", &T::platformController)
      .Field("allowWork", &T::allowWork)
      .Field("sentMessage", &T::sentMessage);
}

void PlatformControllerTriggerHelper::OnUpdate() {
  PlatformController* platform = platformController.Get();
  if (!platform) return;
  // Without needKeepContact, a flag that is already true is left alone, so leaving the platform
  // does not stop it.
  if (!needKeepContact && platform->allowMoving) return;
  Player* p = level::CurrentPlayer();
  // Being inside the volume is not enough: with needKeepContact, a jump within it halts the
  // platform until the player is grounded again.
  platform->allowMoving = isDetectPlayer && p && p->isGrounded() &&
                          p->Owner()->Position().y > platform->Owner()->Position().y;
}

void PlatformControllerTriggerHelper::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner() == level::CurrentPlayerObject()) isDetectPlayer = true;
}

void PlatformControllerTriggerHelper::OnTriggerExit(engine::Collider& other) {
  if (other.Owner() == level::CurrentPlayerObject()) isDetectPlayer = false;
}

}  // namespace game
