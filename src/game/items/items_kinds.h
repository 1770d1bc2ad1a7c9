// Registers the item kinds (pick-ups).
#pragma once

namespace game {

void RegisterItemsKinds();

}  // namespace game
