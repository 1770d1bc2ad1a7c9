/*
 * Runs Describe() on each boss component kind, so a single call makes the base, trigger, gate and
 * gate state known.
 */
#include "game/bosses/bosses_kinds.h"

#include "game/bosses/activation/active_boss_trigger.h"
#include "game/bosses/activation/close_gate_boss.h"
#include "game/bosses/activation/close_gate_boss_state.h"
#include "game/bosses/boss_manager.h"

namespace game {

void RegisterBossesKinds() {
  BossManager::Describe();
  ActiveBossTrigger::Describe();
  CloseGateBoss::Describe();
  CloseGateBossState::Describe();
}

}  // namespace game
