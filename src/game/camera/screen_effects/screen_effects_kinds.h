// Shakes, fades, flashes and screen overlays.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterScreenEffectsKinds();

}  // namespace game
