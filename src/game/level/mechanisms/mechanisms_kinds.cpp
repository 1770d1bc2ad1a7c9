/*
 * Gathers the Describe calls of the mechanism components in one function, so that a single call
 * registers them with the engine. A new mechanism needs its include and its Describe call here.
 */
#include "game/level/mechanisms/mechanisms_kinds.h"

#include "game/level/mechanisms/auto_spawn.h"
#include "game/level/mechanisms/auto_spawn_trigger.h"
#include "game/level/mechanisms/block.h"
#include "game/level/mechanisms/bridge.h"
#include "game/level/mechanisms/broken_treasure.h"
#include "game/level/mechanisms/destroyable.h"
#include "game/level/mechanisms/show_hide_platformer.h"
#include "game/level/mechanisms/smart_rotation_object.h"
#include "game/level/mechanisms/spring.h"
#include "game/level/mechanisms/trigger_event.h"
#include "game/level/mechanisms/trigger_obstacles.h"

namespace game {

void RegisterMechanismsKinds() {
  Block::Describe();
  BrokenTreasure::Describe();
  Destroyable::Describe();
  Bridge::Describe();
  Spring::Describe();
  ShowHidePlatformer::Describe();
  // Registered ahead of TriggerObstacles, whose Describe names TriggerEvent as its base.
  TriggerEvent::Describe();
  TriggerObstacles::Describe();
  AutoSpawn::Describe();
  AutoSpawnTrigger::Describe();
  SmartRotationObject::Describe();
}

}  // namespace game
