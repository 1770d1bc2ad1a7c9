// The state dump's keys of the game flow: lives, level, checkpoint, the player's health and
// collision state, the game manager's broadcasts and the follow camera.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Adds "lives", "levelPlaying", "checkpoint", "gameManager", player keys (when "player" is an
// object) and "camera"."follow" (when "camera" is an object and a follow camera exists).
void FillProgressStateDump(nlohmann::json& out);

}  // namespace game
