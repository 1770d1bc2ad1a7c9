/*
 * Registers the mine and the chasing stone through their own Describe functions.
 */
#include "game/enemies/special/special_kinds.h"

#include "game/enemies/special/chasing_stone.h"
#include "game/enemies/special/miner.h"

namespace game {

void RegisterSpecialKinds() {
  Miner::Describe();
  ChasingStone::Describe();
}

}  // namespace game
