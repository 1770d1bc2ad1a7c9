/*
 * Passes the player's first contact on to the linked spawner's Play.
 */
#include "game/level/mechanisms/auto_spawn_trigger.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void AutoSpawnTrigger::Describe() {
  engine::Register<AutoSpawnTrigger>("AutoSpawnTrigger")
      .Base<engine::Component>()
      .Field("autoSpawnOwner", &AutoSpawnTrigger::autoSpawnOwner);
}

void AutoSpawnTrigger::OnTriggerEnter(engine::Collider& other) {
  // isWorked is never cleared here, so leaving and entering again does not start a second spawn
  // chain.
  if (isWorked || other.Owner() != level::CurrentPlayerObject()) return;
  isWorked = true;
  if (AutoSpawn* spawner = autoSpawnOwner.Get()) spawner->Play();
}

}  // namespace game
