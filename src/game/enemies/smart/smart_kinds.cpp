/*
 * Runs the Describe of the sight sensor, the five attack modules and the enemy itself, so a caller
 * needs one entry point; a new module needs its own line here.
 */
#include "game/enemies/smart/smart_kinds.h"

#include "game/enemies/smart/check_target_helper.h"
#include "game/enemies/smart/enemy_bomber_attack.h"
#include "game/enemies/smart/enemy_call_minion.h"
#include "game/enemies/smart/enemy_melee_attack.h"
#include "game/enemies/smart/enemy_range_attack.h"
#include "game/enemies/smart/enemy_throw_attack.h"
#include "game/enemies/smart/smart_enemy_grounded.h"

namespace game {

void RegisterSmartKinds() {
  CheckTargetHelper::Describe();
  EnemyMeleeAttack::Describe();
  EnemyRangeAttack::Describe();
  EnemyThrowAttack::Describe();
  EnemyBomberAttack::Describe();
  EnemyCallMinion::Describe();
  SmartEnemyGrounded::Describe();
}

}  // namespace game
