/*
 * Extends the walker with a vulnerable state entered when one hit is left: an animation flag is
 * set and a routine counts down to recovery. If the routine completes, the hit count returns to
 * its maximum; Dead() cancels it instead. Contact damage runs separately, from the trigger
 * callback, with the damage fields inherited from the base.
 */
#include "game/enemies/walkers/monster_snail.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/walkers/trigger_contact_damage.h"

namespace game {

void MonsterSnail::OnStart() {
  EnemyAI::OnStart();
  healthType = HealthType::HitToKill;
  if (!anim) anim = GetComponent<engine::Animator>();
}

void MonsterSnail::HitEvent() {
  EnemyAI::HitEvent();
  // With maxHitToKill at 3, a count of 2 returns here and a count of 1 goes on into the shell. A
  // count of 0 also returns, which leaves the killing hit to Dead().
  if (currentHitLeft != 1) return;
  if (engine::Animator* a = anim.Get()) a->SetBool("hit", true);
  isPlaying = false;
  fight::PlaySfx(hurtSound, hurtSoundVolume);
  if (engine::SceneObject* fx = HurtEffect.Get())
    engine::Engine::Get().Instantiate(*fx, Owner()->Position(), Owner()->Rotation());
  StartRoutine(BackToAlive(timeBackToAlive));
}

engine::Routine MonsterSnail::BackToAlive(float time) {
  isSocking = true;
  // The two waits add up to the given time: with 3, the shake starts after 2 seconds and the state
  // ends after 3. The time should be at least 1, or this first wait is negative.
  co_await engine::WaitForSeconds(time - 1);
  if (engine::Animator* a = anim.Get()) a->SetTrigger("shake");
  co_await engine::WaitForSeconds(1);
  if (engine::Animator* a = anim.Get()) a->SetBool("hit", false);
  isSocking = false;
  // The count is refilled in full, so hits taken before the shell do not carry over.
  currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
  // Comes before the rest so that a waiting BackToAlive cannot refill the hit count or change the
  // animation after death.
  StopAllRoutines();
  EnemyAI::Dead();
  velocity = {0, 5, 0};
  if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
  if (dropBonusItem)
    if (engine::SceneObject* item = dropItem.Get()) {
      engine::Vec3 at = Owner()->Position();
      at.y += 0.5f;
      engine::Engine::Get().Instantiate(*item, at, engine::Quat::Identity());
    }
  engine::Remove(Owner());
}

void MonsterSnail::OnRespawn() {
  if (engine::Animator* a = anim.Get()) a->SetBool("hit", false);
  if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
}

void MonsterSnail::OnTriggerStay(engine::Collider& other) {
  TriggerContactDamage(Owner(), other, makeDamage, rateDamage, nextDamage);
}

void MonsterSnail::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  // With the animator off, the current pose holds for as long as isStop is set.
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  isStop = true;
}

void MonsterSnail::IOnStopMovingOff() {
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  isStop = false;
}

void MonsterSnail::Describe() {
  engine::Register<MonsterSnail>("MonsterSnail")
      .Base<EnemyAI>()
      .Field("anim", &MonsterSnail::anim)
      .Field("timeBackToAlive", &MonsterSnail::timeBackToAlive)
      .Field("dropBonusItem", &MonsterSnail::dropBonusItem)
      .Field("dropItem", &MonsterSnail::dropItem);
}

}  // namespace game
