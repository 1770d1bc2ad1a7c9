// The kinds of the play scene's overlay: the in-game panels and the HUD.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterHudKinds();

}  // namespace game
