#pragma once

namespace game {

// Registers the enemy base and its health bars.
void RegisterEnemiesKinds();

}  // namespace game
