// The player's weapons: shots, grenades and the melee strike.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterAttacksKinds();

}  // namespace game
