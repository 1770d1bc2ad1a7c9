// The boss part of the game-state dump.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

// Adds "boss": the scene's first boss (inactive ones too, so a defeated boss still shows) with
// its "health", "maximum", current "attack", "state", "position" and "active" ("Inactive" before its fight,
// "Fighting", "Dead"), or null in a scene without a boss.
void FillBossStateDump(nlohmann::json& out);

}  // namespace game
