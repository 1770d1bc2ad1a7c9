// The items' part of the state dump: the run-wide big-star flags and the power-ups in play.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Writes "stars": [bigStar1, bigStar2, bigStar3] and "powerups": shield, godMode, magnet
// (active or not) and timeScale.
void FillItemsStateDump(nlohmann::json& out);

}  // namespace game
