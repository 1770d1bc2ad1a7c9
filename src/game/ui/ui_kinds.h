// The kinds of the game's menus and HUD.
#pragma once

namespace game {

// Registers every kind of this folder by name (one line per kind; registering again is harmless).
void RegisterUiKinds();

}  // namespace game
