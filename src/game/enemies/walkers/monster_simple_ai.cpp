/*
 * Extends EnemyAI by calling its start, update and death steps first, then driving the animator
 * and the death fall.
 */
#include "game/enemies/walkers/monster_simple_ai.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void MonsterSimpleAI::OnStart() {
  EnemyAI::OnStart();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void MonsterSimpleAI::OnUpdate() {
  if (!GamePlaying()) return;
  EnemyAI::OnUpdate();
  // Speed is sent without direction: walking left at -3 gives 3.
  if (engine::Animator* a = animator.Get()) a->SetFloat(speedId_.Of(*a)[0], std::fabs(velocity.x));
}

// The upward 5 replaces PushBack's knock-back; against the default gravity of 35 it rises about
// 0.36 units.
void MonsterSimpleAI::Dead() {
  EnemyAI::Dead();
  engine::log::Info("die");
  if (engine::Animator* a = animator.Get()) a->SetTrigger("die");
  engine::Remove(Owner(), 1);
  // The body hops and then falls through the ground.
  velocity = {0, 5, 0};
  if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
}

void MonsterSimpleAI::OnRespawn() {
  // Undoes Dead, or the walker would fall through the ground.
  if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
}

void MonsterSimpleAI::Describe() {
  engine::Register<MonsterSimpleAI>("MonsterSimpleAI")
      .Base<EnemyAI>()
      .Field("animator", &MonsterSimpleAI::animator);
}

}  // namespace game
