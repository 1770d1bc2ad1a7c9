#pragma once

namespace game {

// Registers the first boss, its schedule, its HUD bar and its shots' helpers.
void RegisterFirstBossKinds();

}  // namespace game
