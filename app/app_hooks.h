// Extension points through which the game adds to the front end without the front end knowing
// the game: its part of the state dump and the level chosen on the command line.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace app {

// Fills "gameState", "player" and "coins" of the state dump (null until one is set).
void SetStateDumpExtension(std::function<void(nlohmann::json&)> fn);
const std::function<void(nlohmann::json&)>& StateDumpExtension();

// Receives `--level N` before the first scene loads (the game's "level to play").
void SetLevelSelector(std::function<void(int)> fn);
const std::function<void(int)>& LevelSelector();

}  // namespace app
