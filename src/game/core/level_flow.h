// Moving between scenes from the in-game menu: the next level, a restart and home. Each sets
// the global time scale back to 1 first.
#pragma once

#include <string>

namespace game {

class LevelFlow {
 public:
  static inline const std::string kMainMenu = "MainMenu";
  static inline const std::string kPlaying = "Playing";
  static inline const std::string kTutorial = "Tutorial";

  // The tutorial leads home; otherwise levelPlaying + 1, home past GameMode's totalLevel, and
  // "Playing" again, which builds the next level. Returns the scene asked for.
  static std::string NextLevel();
  // The same choice without loading: the scene the next level is played in (levelPlaying is
  // advanced, the error logged past the last level).
  static std::string NextLevelScene();
  // Reloads the active scene with the same level.
  static std::string RestartLevel();
  // Loads the main menu.
  static std::string GoHome();
};

}  // namespace game
