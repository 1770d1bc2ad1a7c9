// The fighting part of the game-state dump: every enemy, and the saved ammunition.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Adds "enemies" (kind, name, position, health, state, isDead of every enemy in the scene),
// "bullets" and "grenades" (the saved counts).
void FillFightStateDump(nlohmann::json& out);

}  // namespace game
