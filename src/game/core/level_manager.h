// The level bookkeeping of a play scene: builds the level's content by number when the scene
// is created, and is the one entry to the player's death.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/game_state.h"

namespace game {

class CameraFollow;

class LevelManager : public engine::Component, public IListener {
 public:
  // Before the game manager, which looks up the player that the level's content carries.
  static constexpr int kExecutionOrder = -110;
  static inline engine::Ref<LevelManager> Instance;
  // Level content resource of a level number: this prefix and the number in decimal.
  static inline const std::string kLevelPathPrefix = "Level/LevelMap/Level Map ";

  engine::ObjectRef testLevelMap;  // template: the level built without the level map

  static void Describe();
  void OnCreate() override;

  // Kills the current player, then reports the game over to the game manager.
  void KillPlayer();
  void StartGame() {}
  void GotoCheckPoint() {}

  // Builds the content of `levelPlaying` (or `testLevelMap` for -1) unless the scene already
  // holds a level; the built level's root, or null.
  static engine::SceneObject* BuildLevel(int levelPlaying, engine::SceneObject* testLevelMap);
};

// The lighter variant for scenes that carry their level themselves: a hand-placed level or
// the test level, and the follow camera found on the first frame. Content names it
// "_LevelManager" (the C++ name cannot begin with an underscore and a capital).
class LevelManagerLocal : public engine::Component, public IListener {
 public:
  static constexpr int kExecutionOrder = -110;
  static inline engine::Ref<LevelManagerLocal> Instance;

  engine::ObjectRef testLevelMap;
  engine::Ref<CameraFollow> Camera;

  static void Describe();
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
