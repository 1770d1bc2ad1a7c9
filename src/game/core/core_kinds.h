// The kinds of the game flow: game manager, checkpoints, level flow.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterCoreKinds();

}  // namespace game
