// The kinds of the game's sound.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterAudioKinds();

}  // namespace game
