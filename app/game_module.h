// The game as the front end sees it: one record of entry points that main() hands to Run, so
// that the front end never names the game's own code.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

struct GameModule {
  // Registers the game's component kinds; called once before any content loads.
  void (*registerKinds)() = nullptr;
  // Puts the game's run-wide values to their start; called before the options apply.
  void (*startRun)() = nullptr;
  // Writes the game's part of the state dump ("gameState", "player", "coins") into the dump.
  void (*fillStateDump)(nlohmann::json& dump) = nullptr;
  // Receives `--level N` before the first scene loads (the level to play).
  void (*selectLevel)(int level) = nullptr;
};

}  // namespace app
