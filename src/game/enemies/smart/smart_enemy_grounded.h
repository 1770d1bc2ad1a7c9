// The configurable ground enemy: patrols between limits, waits and turns at walls and ledges,
// sees the player with its sight sensor, closes in and attacks with the module its attackType
// names, is stunned by hits and dies by one of the base's death behaviours.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/animator_ids.h"
#include "game/enemies/enemy.h"

namespace game {

class CheckTargetHelper;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class EnemyCallMinion;

class SmartEnemyGrounded : public Enemy {
 public:
  bool isSocking = false;  // stunned after a hit
  engine::Vec2 _direction{-1, 0};
  float _directionFace = 0;  // never read
  bool allowCheckAttack = true;
  engine::Ref<CheckTargetHelper> checkTarget;  // the object's own when empty
  engine::Ref<EnemyMeleeAttack> meleeAttack;
  engine::Ref<EnemyRangeAttack> rangeAttack;
  engine::Ref<EnemyThrowAttack> throwAttack;
  engine::Ref<EnemyCallMinion> callMinion;

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void DetectPlayer(float delayChase) override;
  void DismissDetectPlayer() override;
  void Hit() override;
  void Die() override;

  // Animation events: the key frames of the attacks.
  void AnimMeleeAttackStart();
  void AnimMeleeAttackEnd();
  void AnimShoot();
  void AnimThrow();
  void AnimCallMinion();
  void AllowCheckAttack() { allowCheckAttack = true; }
  void SetForce(float x, float y) { velocity = {x, y, 0}; }
  void CallMinion();
  // Starts the attack of attackType when its module allows it.
  void CheckAttack();
  // Turns about the vertical axis and reverses the walking direction.
  void Flip();
  void HandleAnimation();

  static void Describe();

 private:
  engine::AnimatorIds<2> animIds_{{"speed", "isRunning"}};  // set every frame
  engine::Routine SockingCo(float time);
  bool Blocked() const;  // a wall ahead, or a ledge while on ground (unless canBeFallDown)
};

}  // namespace game
