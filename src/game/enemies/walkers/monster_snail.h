// The snail: a walker that counts hits, hides in its shell when one hit is left and comes back
// whole if not finished off in time. It hurts the player through its own trigger volume.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "game/enemies/walkers/enemy_ai.h"

namespace game {

class MonsterSnail : public EnemyAI {
 public:
  engine::Ref<engine::Animator> anim;  // the object's own when empty
  float timeBackToAlive = 3;           // seconds in the shell
  bool dropBonusItem = true;
  engine::ObjectRef dropItem;  // template, placed 0.5 above on death

  void OnStart() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;
  void OnTriggerStay(engine::Collider& other) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

  static void Describe();

 private:
  engine::Routine BackToAlive(float time);
};

}  // namespace game
