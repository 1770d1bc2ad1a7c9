/*
 * Gathers the Describe calls of the hazard components, so that one call registers them with the
 * engine. Including a header above is not enough: a hazard also needs its line in the function.
 */
#include "game/level/hazards/hazards_kinds.h"

#include "game/level/hazards/falling_obj.h"
#include "game/level/hazards/laser_bullet_up_down.h"
#include "game/level/hazards/laser_bullet_up_down_manager.h"
#include "game/level/hazards/obstacle_rotate.h"
#include "game/level/hazards/rocket.h"
#include "game/level/hazards/rotate_around.h"
#include "game/level/hazards/rotate_platform.h"
#include "game/level/hazards/stand_falling_spiked_object.h"

namespace game {

void RegisterHazardsKinds() {
  FallingObj::Describe();
  StandFallingSpikedObject::Describe();
  ObstacleRotate::Describe();
  RotatePlatform::Describe();
  RotateAround::Describe();
  LaserBulletupDownManager::Describe();
  LaserBulletUpDown::Describe();
  Rocket::Describe();
}

}  // namespace game
