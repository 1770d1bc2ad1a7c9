#include "game/items/items_kinds.h"

#include "game/items/coin.h"

namespace game {

void RegisterItemsKinds() {
  Coin::Describe();
}

}  // namespace game
