#pragma once

namespace game {

// Registers the special enemies and enemy parts.
void RegisterSpecialKinds();

}  // namespace game
