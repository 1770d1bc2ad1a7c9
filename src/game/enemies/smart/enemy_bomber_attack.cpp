/*
 * Drives a suicide attack in stages: armed, blinking, blown up. Attack arms the sensor, OnUpdate
 * then looks for a target each frame, and a find starts BlowUpCo, which waits out the blinking
 * before it calls BlowUp. BlowUp can also be called directly and skips the wait. The flags
 * allowCheckTarget, isBlowingUp and isBlewUp keep each stage from being entered twice.
 */
#include "game/enemies/smart/enemy_bomber_attack.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy.h"
#include "game/enemies/fight_services.h"

namespace game {

void EnemyBomberAttack::OnStart() {
  ownerEnemy = GetComponent<Enemy>();
}

void EnemyBomberAttack::OnUpdate() {
  if (!allowCheckTarget || isBlowingUp) return;
  engine::SceneObject* at = checkPoint.Get() ? checkPoint.Get() : Owner();
  if (!engine::physics::CircleCast(at->Position().xy(), checkRadius, engine::Vec2{0, 0}, 0,
                                   targetPlayer))
    return;
  // Disarming first means a missing bomb is logged once per Attack call, not every frame while the
  // target stays near.
  allowCheckTarget = false;
  if (enemyBomb)
    StartRoutine(BlowUpCo());
  else
    engine::log::Error("MUST PLACE THE EXPLOSION BOMB");
}

engine::Routine EnemyBomberAttack::BlowUpCo() {
  isBlowingUp = true;
  if (Enemy* e = ownerEnemy.Get()) {
    // The owner is put in the idle state for the blinking; without an Enemy component the
    // countdown runs all the same.
    e->enemyState = ENEMYSTATE::IDLE;
    e->AnimSetTrigger("bomberBlinking");
  }
  fight::PlaySfx(soundActiveBomb);
  co_await engine::WaitForSeconds(delayBlowUp);
  // BlowUp may have been called from elsewhere during the wait.
  if (isBlewUp) co_return;
  BlowUp();
  if (Enemy* e = ownerEnemy.Get())
    e->TakeDamage(fight::kKillDamage, engine::Vec2{0, 0}, Owner(), engine::Vec3{0, 0, 0});
}

void EnemyBomberAttack::BlowUp() {
  if (isBlewUp) return;
  // Set before the template check, so a call without a template also counts as the one explosion
  // and later calls do nothing.
  isBlewUp = true;
  // Ends a countdown still waiting in BlowUpCo when the explosion is called for early.
  StopAllRoutines();
  engine::SceneObject* tpl = enemyBomb.Get();
  if (!tpl) return;
  engine::SceneObject* mine =
      engine::Engine::Get().Instantiate(*tpl, Owner()->Position(), engine::Quat::Identity());
  if (!mine) return;
  // A template without an IMiner is still placed, but receives no damage or radius.
  if (IMiner* m = mine->GetComponent<IMiner>()) m->Init(true, damageMax, damageRadius);
}

void EnemyBomberAttack::Describe() {
  engine::Register<EnemyBomberAttack>("EnemyBomberAttack")
      .Base<engine::Component>()
      .Field("targetPlayer", &EnemyBomberAttack::targetPlayer)
      .Field("checkPoint", &EnemyBomberAttack::checkPoint)
      .Field("checkRadius", &EnemyBomberAttack::checkRadius)
      .Field("enemyBomb", &EnemyBomberAttack::enemyBomb)
      .Field("damageMax", &EnemyBomberAttack::damageMax)
      .Field("damageRadius", &EnemyBomberAttack::damageRadius)
      .Field("delayBlowUp", &EnemyBomberAttack::delayBlowUp)
      .Field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
      .Method("Attack", &EnemyBomberAttack::Attack)
      .Method("BlowUp", &EnemyBomberAttack::BlowUp);
}

}  // namespace game
