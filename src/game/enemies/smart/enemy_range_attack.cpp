/*
 * Fires copies of a projectile template along the facing, paced by lastShoot and
 * multiShootCounter. AllowAction gates a shot and stamps the cooldown; Shoot then runs a routine
 * that places the copy, counts it and, inside a burst, reopens the gate. The later shots of a
 * burst are not fired by the routine: the caller has to pass AllowAction and call Shoot for each
 * one.
 */
#include "game/enemies/smart/enemy_range_attack.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/walkers/aim_helper_enemy.h"
#include "game/player/player.h"

namespace game {

using engine::Vec2;

// A true result uses up the cooldown, so ask only when a shot will follow. The initial lastShoot
// of -1000 lets the first call through even at clock zero, as 0 + 1000 is above the default 2.
bool EnemyRangeAttack::AllowAction() {
  const double now = engine::time::Now();
  if (now - lastShoot <= shootingRate) return false;
  lastShoot = static_cast<float>(now);
  return true;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
  StartRoutine(ShootCo(isFacingRight));
}

engine::Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
  engine::SceneObject* from = firePoint.Get() ? firePoint.Get() : Owner();
  const Vec2 at = from->Position().xy();
  if (engine::SceneObject* tpl = bullet.Get()) {
    if (engine::SceneObject* shot = fight::TakeCopy(tpl, at)) {
      if (allowAimPlayer)
        if (Player* p = CurrentPlayer()) {
          // The shot flies along its horizontal direction; the aim only turns its picture.
          const float angle = AimHelperEnemy::Aim(at, p->Owner()->Position().xy(), isFacingRight);
          shot->SetRotation(engine::Quat::Euler(0, 0, angle));
        }
      if (Projectile* proj = shot->GetComponent<Projectile>())
        proj->Initialize(Owner(), Vec2{isFacingRight ? 1.0f : -1.0f, 0}, Vec2{0, 0}, false, false,
                         damage, bulletSpeed);
    }
  }
  fight::PlaySfx(soundAttack);
  // Counts even when no copy was made. With multiShoot 3 and the default rates, shots one and two
  // each reopen the gate after 0.2 s; the third resets the count and leaves the stamp alone, so
  // the full 2 s apply.
  multiShootCounter += 1;
  if (multiShootCounter >= multiShoot) {
    multiShootCounter = 0;
    co_return;
  }
  co_await engine::WaitForSeconds(multiShootRate);
  // Long enough ago that the next check allows the burst's next shot at once, however early in
  // the game clock (a plain 0 would hold it back until the clock passes shootingRate).
  lastShoot = -1000;
}

void EnemyRangeAttack::Describe() {
  engine::Register<EnemyRangeAttack>("EnemyRangeAttack")
      .Base<engine::Component>()
      .Field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
      .Field("firePoint", &EnemyRangeAttack::firePoint)
      .Field("bulletSpeed", &EnemyRangeAttack::bulletSpeed)
      .Field("damage", &EnemyRangeAttack::damage)
      .Field("bullet", &EnemyRangeAttack::bullet)
      .Field("shootingRate", &EnemyRangeAttack::shootingRate)
      .Field("multiShoot", &EnemyRangeAttack::multiShoot)
      .Field("multiShootRate", &EnemyRangeAttack::multiShootRate)
      .Field("soundAttack", &EnemyRangeAttack::soundAttack);
}

}  // namespace game
