// The items' part of the state dump: the run-wide big-star flags.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Writes "stars": [bigStar1, bigStar2, bigStar3].
void FillItemsStateDump(nlohmann::json& out);

}  // namespace game
