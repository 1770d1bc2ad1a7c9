// Starts its spawner the first time the player enters this trigger volume.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "game/level/mechanisms/auto_spawn.h"

namespace game {

class AutoSpawnTrigger : public engine::Component {
 public:
  static void Describe();

  engine::Ref<AutoSpawn> autoSpawnOwner;
  bool isWorked = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
