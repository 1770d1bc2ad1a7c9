/*
 * Registers Play on the base class; as it is virtual, calling it runs the derived boss's override.
 */
#include "game/bosses/boss_manager.h"

#include "engine/core/fields.h"

namespace game {

void BossManager::Describe() {
  engine::Register<BossManager>("BossManager")
      .Base<engine::Component>()
      .Method("Play", &BossManager::Play);
}

}  // namespace game
