#pragma once

namespace game {

// Registers the damage dealers and the shots.
void RegisterDamageKinds();

}  // namespace game
