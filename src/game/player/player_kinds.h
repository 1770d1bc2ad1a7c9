#pragma once

namespace game {

// Registers the player's attack components and its shots and explosives.
void RegisterPlayerKinds();

}  // namespace game
