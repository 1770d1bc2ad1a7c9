/*
 * Registers the base controller ahead of the kind that names it as its base.
 */
#include "game/physics/physics_kinds.h"

#include "game/physics/controller_2d.h"
#include "game/physics/raycast_controller.h"

namespace game {

void RegisterPhysicsKinds() {
  RaycastController::Describe();
  Controller2D::Describe();
}

}  // namespace game
