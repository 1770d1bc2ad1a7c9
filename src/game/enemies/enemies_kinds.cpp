/*
 * Makes the enemy base, its health bars, the practice dummy and the list of defeated enemies known
 * to the engine by running their Describe functions.
 */
#include "game/enemies/enemies_kinds.h"

#include "game/enemies/defeated_enemies.h"
#include "game/enemies/enemy.h"
#include "game/enemies/health_bar_enemy.h"
#include "game/enemies/health_bar_enemy_new.h"
#include "game/enemies/practice_dummy.h"
#include "game/enemies/this_is_a_living_enemy.h"

namespace game {

void RegisterEnemiesKinds() {
  Enemy::Describe();
  HealthBarEnemyNew::Describe();
  HealthBarEnemy::Describe();
  ThisIsALivingEnemy::Describe();
  PracticeDummy::Describe();
  DefeatedEnemies::Describe();
}

}  // namespace game
