#pragma once

namespace game {

// Registers the special enemies' kinds (harmless to call twice).
void RegisterSpecialKinds();

}  // namespace game
