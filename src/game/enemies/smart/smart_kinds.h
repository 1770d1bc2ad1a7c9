#pragma once

namespace game {

// Registers the smart grounded enemy, its sight sensor and its attack modules.
void RegisterSmartKinds();

}  // namespace game
