/*
 * Gathers the registration of the platform components into one call that runs the static Describe
 * of each. In the ones shown, Describe gives the engine the type's name and base, plus any fields
 * and methods reached by name. A component added to this group needs both its include and its call
 * here.
 */
#include "game/level/platforms/platforms_kinds.h"

#include "game/level/platforms/auto_move_foward.h"
#include "game/level/platforms/moving_platform_trigger.h"
#include "game/level/platforms/out_parent.h"
#include "game/level/platforms/parent_player.h"
#include "game/level/platforms/platform_animation.h"
#include "game/level/platforms/platform_controller.h"
#include "game/level/platforms/platform_controller_new.h"
#include "game/level/platforms/platform_controller_trigger_helper.h"
#include "game/level/platforms/simple_pathed_moving.h"
#include "game/level/platforms/simple_pathed_moving_n.h"

namespace game {

void RegisterPlatformsKinds() {
  PlatformController::Describe();
  PlatformControllerNEW::Describe();
  PlatformControllerTriggerHelper::Describe();
  MovingPlatformTrigger::Describe();
  SimplePathedMoving::Describe();
  SimplePathedMovingN::Describe();
  AutoMoveFoward::Describe();
  PlatformAnimation::Describe();
  OutParent::Describe();
  ParentPlayer::Describe();
}

}  // namespace game
