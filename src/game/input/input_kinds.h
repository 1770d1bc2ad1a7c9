// The kinds of the controls and interactive zones.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterInputKinds();

}  // namespace game
