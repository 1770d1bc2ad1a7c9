// Freeze, burning and shocking: each entry settles a clash with the running effect, then a timed
// routine ends the effect.
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/camera/screen_effects/shaking_helper.h"
#include "game/enemies/enemy.h"

namespace game {

void Enemy::Freeze(engine::SceneObject* /*instigator*/) {
  if (!canBeFreeze || enemyEffect == ENEMYEFFECT::FREEZE) return;
  // UnShock returns early unless the effect is still SHOKING, so it has to run before the mark
  // changes; otherwise the shaking would go on under the freeze.
  if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
  enemyEffect = ENEMYEFFECT::FREEZE;
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  StartRoutine(FreezeCo());
}

engine::Routine Enemy::FreezeCo() {
  // The wait is one second shorter than timeFreeze: the default 5 gives 4 seconds.
  co_await engine::WaitForSeconds(timeFreeze - 1);
  // Another effect may have replaced the freeze during the wait; that one is left to its own
  // routine.
  if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
}

void Enemy::UnFreeze() {
  // The animator stays as the freeze left it; the subclass decides when it moves again.
  enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Burning(float damage, engine::SceneObject* /*instigator*/) {
  if (!canBeBurn || enemyEffect == ENEMYEFFECT::BURNING) return;
  if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
  if (enemyEffect == ENEMYEFFECT::FREEZE) enemyEffect = ENEMYEFFECT::NONE;
  damageBurningPerFrame = damage;
  enemyEffect = ENEMYEFFECT::BURNING;
  StartRoutine(BurningCo());
}

engine::Routine Enemy::BurningCo() {
  co_await engine::WaitForSeconds(timeBurn - 1);
  // Death is tested before the effect, so an enemy that died during the wait is removed even if
  // its effect has changed since. The object must not be used after this.
  if (isDead) {
    enemyEffect = ENEMYEFFECT::NONE;
    engine::Remove(Owner());
  } else if (enemyEffect == ENEMYEFFECT::BURNING) {
    BurnOut();
  }
}

void Enemy::BurnOut() {
  enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Shoking(float damage, engine::SceneObject* /*instigator*/) {
  if (!canBeShock || enemyEffect == ENEMYEFFECT::SHOKING) return;
  if (enemyEffect == ENEMYEFFECT::BURNING || enemyEffect == ENEMYEFFECT::FREEZE)
    enemyEffect = ENEMYEFFECT::NONE;
  damageShockingPerFrame = damage;
  enemyEffect = ENEMYEFFECT::SHOKING;
  if (ShakingHelper* s = shakingHelper.Get()) {
    // The helper is kept switched off between shocks, so it is enabled before the shake starts;
    // UnShock undoes both in reverse order.
    s->SetEnabled(true);
    s->DoShake(true);
  }
  StartRoutine(ShockingCo());
}

engine::Routine Enemy::ShockingCo() {
  co_await engine::WaitForSeconds(timeShocking);
  UnShock();
}

void Enemy::UnShock() {
  // ShockingCo calls this without checking, so a wait that ends after a freeze or burning took
  // over changes nothing here.
  if (enemyEffect != ENEMYEFFECT::SHOKING) return;
  enemyEffect = ENEMYEFFECT::NONE;
  if (ShakingHelper* s = shakingHelper.Get()) {
    s->StopShake();
    s->SetEnabled(false);
  }
}

}  // namespace game
