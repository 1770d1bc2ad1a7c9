#pragma once

namespace game {

// Registers the boss base, the boss activation trigger and the arena gates.
void RegisterBossesKinds();

}  // namespace game
