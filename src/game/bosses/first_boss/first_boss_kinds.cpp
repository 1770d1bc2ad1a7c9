/*
 * Gathers the descriptions of the first boss's component types into one call, so a new component
 * of this boss needs its own line here to be registered with them.
 */
#include "game/bosses/first_boss/first_boss_kinds.h"

#include "game/bosses/first_boss/boss_1.h"
#include "game/bosses/first_boss/boss_1_attack_order.h"
#include "game/bosses/first_boss/boss_attack_fx.h"
#include "game/bosses/first_boss/boss_healthbar.h"
#include "game/bosses/first_boss/boss_spread_bullet_set_damage.h"

namespace game {

void RegisterFirstBossKinds() {
  BOSS_1::Describe();
  Boss1AttackOrder::Describe();
  BossHealthbar::Describe();
  BossSpreadBulletSetDamage::Describe();
  BossAttackFx::Describe();
}

}  // namespace game
