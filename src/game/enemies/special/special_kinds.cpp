#include "game/enemies/special/special_kinds.h"

#include "game/enemies/special/chasing_stone.h"

namespace game {

void RegisterSpecialKinds() {
  ChasingStone::Describe();
}

}  // namespace game
