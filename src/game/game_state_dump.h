// The game's part of the front end's state dump (headless runs, automation).
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Writes "gameState", "player" (position, velocity, facingRight, isGrounded, health, state) and
// "coins" into `out`. Without a game manager only "gameState": null is written; without a
// player "player" is null.
void FillGameStateDump(nlohmann::json& out);

}  // namespace game
