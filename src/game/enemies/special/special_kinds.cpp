#include "game/enemies/special/special_kinds.h"

#include "game/enemies/special/miner.h"

namespace game {

void RegisterSpecialKinds() {
  Miner::Describe();
}

}  // namespace game
