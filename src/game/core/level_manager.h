// The level bookkeeping of a play scene; the one entry to the player's death.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/game_state.h"

namespace game {

class LevelManager : public engine::Component, public IListener {
 public:
  static void Describe();
  static constexpr int kExecutionOrder = -90;
  static inline engine::Ref<LevelManager> Instance;

  engine::ObjectRef testLevelMap;  // template: the level built without the level map

  void OnCreate() override;

  // Kills the current player, then reports the game over to the game manager.
  void KillPlayer();
  void StartGame() {}
  void GotoCheckPoint() {}
};

}  // namespace game
