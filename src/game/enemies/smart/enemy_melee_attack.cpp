/*
 * Supplies the separate steps of a close attack, which the caller and the animation put in order.
 * AllowAction and CheckPlayer only answer whether a blow may start, and Action starts the
 * cooldown. Check4Hit then deals the damage, and EndCheck4Hit schedules EndAttack, which clears
 * isAttacking. Sight uses a ray from checkPoint while the blow uses a circle at meleePoint, and
 * each falls back to the owner's position.
 */
#include "game/enemies/smart/enemy_melee_attack.h"

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"
#include "game/enemies/fight_services.h"

namespace game {

using engine::Vec2;

bool EnemyMeleeAttack::AllowAction() const {
  // Only tests the cooldown, so repeated questions cost nothing; Action must be called to start
  // it. The initial lastShoot of -1000 lets the first attack through at once with the default
  // rate.
  return engine::time::Now() - lastShoot > meleeRate;
}

void EnemyMeleeAttack::Action() {
  lastShoot = static_cast<float>(engine::time::Now());
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
  engine::SceneObject* from = checkPoint.Get() ? checkPoint.Get() : Owner();
  return static_cast<bool>(engine::physics::Raycast(
      from->Position().xy(), Vec2{isFacingRight ? 1.0f : -1.0f, 0}, detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Check4Hit() {
  engine::SceneObject* at = meleePoint.Get() ? meleePoint.Get() : Owner();
  engine::RaycastHit2D hit = engine::physics::CircleCast(at->Position().xy(), meleeAttackZone,
                                                         Vec2{0, 0}, 0, targetPlayer);
  if (hit)
    if (auto* target = hit.Object()->GetComponent<ICanTakeDamage>())
      target->TakeDamage(static_cast<float>(meleeDamage), Vec2{0, 0}, Owner(),
                         engine::Vec3{hit.point.x, hit.point.y, 0});
  // The sound is played on a miss too. The check keeps the random index from being drawn for an
  // empty list.
  if (!soundAttacks.empty())
    fight::PlaySfx(soundAttacks[engine::random::Below(static_cast<int>(soundAttacks.size()))]);
}

void EnemyMeleeAttack::EndCheck4Hit() {
  // Drops an EndAttack still pending from an earlier blow, which would end this one too soon.
  // Blows ending at 0 and 0.6 s clear isAttacking at 1.6 s, not at 1 s.
  CancelInvoke();
  Invoke("EndAttack", 1);
}

void EnemyMeleeAttack::Describe() {
  engine::Register<EnemyMeleeAttack>("EnemyMeleeAttack")
      .Base<engine::Component>()
      .Field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
      .Field("checkPoint", &EnemyMeleeAttack::checkPoint)
      .Field("meleePoint", &EnemyMeleeAttack::meleePoint)
      .Field("detectDistance", &EnemyMeleeAttack::detectDistance)
      .Field("meleeRate", &EnemyMeleeAttack::meleeRate)
      .Field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
      .Field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone)
      .Field("meleeAttackCheckPlayer", &EnemyMeleeAttack::meleeAttackCheckPlayer)
      .Field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
      .Field("soundAttacks", &EnemyMeleeAttack::soundAttacks)
      .Method("EndAttack", &EnemyMeleeAttack::EndAttack)
      .Method("Check4Hit", &EnemyMeleeAttack::Check4Hit)
      .Method("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit);
}

}  // namespace game
