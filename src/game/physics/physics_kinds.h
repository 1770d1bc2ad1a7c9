// The kinds of the ray-cast collision controller.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterPhysicsKinds();

}  // namespace game
