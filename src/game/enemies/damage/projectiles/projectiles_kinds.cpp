/*
 * Makes the projectile types known to the engine by running the Describe function of each one
 * listed.
 */
#include "game/enemies/damage/projectiles/projectiles_kinds.h"

#include "game/enemies/damage/projectiles/enemy_bullet.h"
#include "game/enemies/damage/projectiles/falling_projectile_bullet.h"
#include "game/enemies/damage/projectiles/fire_ball_ai.h"
#include "game/enemies/damage/projectiles/pathed_projectile.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"

namespace game {

void RegisterProjectilesKinds() {
  EnemyBullet::Describe();
  FallingProjectileBulletBullet::Describe();
  FallingProjectileBullet::Describe();
  FireBallAI::Describe();
  PathedProjectile::Describe();
  PathedProjectileSpawner::Describe();
  // Comes before SimpleProjectile, whose registration names Projectile as its base.
  Projectile::Describe();
  SimpleProjectile::Describe();
}

}  // namespace game
