/*
 * Registers the pool, afterimage and pooled effect kinds through each one's own Describe.
 */
#include "game/util/util_kinds.h"

#include "game/util/ghost_sprites.h"
#include "game/util/pooled_effect.h"
#include "game/util/spawn_system_helper.h"

namespace game {

void RegisterUtilKinds() {
  SpawnSystemHelper::Describe();
  GhostSprites::Describe();
  PooledEffect::Describe();
}

}  // namespace game
