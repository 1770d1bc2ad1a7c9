// Ladders, zip lines, grab points and the grappling rope.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterTraversalKinds();

}  // namespace game
