// The fighting part of the game-state dump: every enemy, and the saved ammunition.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Adds "enemies" (kind, name, position, health, state, isDead of every enemy in the scene: the
// configurable enemies, the walkers (health is the hits left for those that count hits), the
// hanging monsters and the fish, then the defeated ones whose bodies are gone),
// "bullets" and "grenades" (the saved counts).
void FillFightStateDump(nlohmann::json& out);

}  // namespace game
