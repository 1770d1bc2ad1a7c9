#pragma once

namespace game {

// Registers the walker enemies' kinds (harmless to call twice).
void RegisterWalkersKinds();

}  // namespace game
