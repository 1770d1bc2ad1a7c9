// The state dump's key of the in-game menu.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Adds "panel": the in-game panel shown ("start", "playing" for the HUD, "pause", "gameOver",
// "success") or null when none is shown or the scene has no in-game menu.
void FillHudStateDump(nlohmann::json& out);

}  // namespace game
