#pragma once

namespace game {

// Registers the kinds of the menu scene and the options screen.
void RegisterMainMenuKinds();

}  // namespace game
