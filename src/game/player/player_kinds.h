// The kinds of the player character.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterPlayerKinds();

}  // namespace game
