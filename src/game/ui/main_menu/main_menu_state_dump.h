// The state dump's key of the menu scene.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// "menu": {"screen": the screen shown ("home", "levelMap", "characters", "options", ...),
// "page": the level map's page from 1, or null without a map}; null outside the menu scene.
void FillMainMenuStateDump(nlohmann::json& out);

}  // namespace game
