#include "game/util/util_kinds.h"

#include "game/util/spawn_system_helper.h"

namespace game {

void RegisterUtilKinds() {
  SpawnSystemHelper::Describe();
}

}  // namespace game
