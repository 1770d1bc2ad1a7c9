/*
 * Drives the enemy from two frame callbacks that share velocity, isWaiting, enemyState and
 * allowCheckAttack. OnUpdate senses the player, turns and decides when to wait; OnLateUpdate makes
 * a speed of that, moves the controller and then lets CheckAttack pick an attack. Except for the
 * bomber, CheckAttack only sets a state and an animation trigger; the blow, shot, throw or call
 * comes later, when the animation reaches its key frame and calls the matching Anim method. A stun
 * suspends both callbacks through isSocking.
 */
#include "game/enemies/smart/smart_enemy_grounded.h"

#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/smart/check_target_helper.h"
#include "game/enemies/smart/enemy_bomber_attack.h"
#include "game/enemies/smart/enemy_call_minion.h"
#include "game/enemies/smart/enemy_melee_attack.h"
#include "game/enemies/smart/enemy_range_attack.h"
#include "game/enemies/smart/enemy_throw_attack.h"
#include "game/player/player.h"
#include "game/util/smooth_damp.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void SmartEnemyGrounded::OnStart() {
  Enemy::OnStart();
  controller = GetComponent<Controller2D>();
  _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
  isPlaying = true;
  isSocking = false;
  if (Controller2D* c = controller.Get()) c->collisions.faceDir = 1;
  // References that are already set are kept. Empty ones take the component on this object and
  // stay empty if it has none, so later uses test the handle.
  if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
  if (!meleeAttack) meleeAttack = GetComponent<EnemyMeleeAttack>();
  if (!rangeAttack) rangeAttack = GetComponent<EnemyRangeAttack>();
  if (!throwAttack) throwAttack = GetComponent<EnemyThrowAttack>();
  if (!callMinion) callMinion = GetComponent<EnemyCallMinion>();
  if (EnemyMeleeAttack* m = meleeAttack.Get())
    if (engine::SceneObject* obj = m->MeleeObj.Get())
      obj->SetActive(attackType == ATTACKTYPE::MELEE);
}

void SmartEnemyGrounded::HandleAnimation() {
  if (engine::Animator* a = anim.Get()) {
    const std::array<int, 2>& ids = animIds_.Of(*a);
    a->SetFloat(ids[0], std::fabs(velocity.x));
    a->SetBool(ids[1], std::fabs(velocity.x) > walkSpeed);
  }
}

bool SmartEnemyGrounded::Blocked() const {
  const Controller2D* c = controller.Get();
  if (!c) return false;
  if ((_direction.x > 0 && c->collisions.right) || (_direction.x < 0 && c->collisions.left))
    return true;
  // The ledge probe counts only while standing. In the air there may be no ground ahead, and the
  // enemy would be blocked for the whole fall.
  return !canBeFallDown && c->collisions.below &&
         !const_cast<Controller2D*>(c)->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::OnUpdate() {
  Enemy::OnUpdate();
  HandleAnimation();
  Player* player = CurrentPlayer();
  if (!isPlaying || isSocking || !player || !player->isPlaying ||
      enemyEffect == ENEMYEFFECT::SHOKING) {
    velocity.x = 0;
    return;
  }
  const Vec3 me = Owner()->Position();
  const Vec3 p = player->Owner()->Position();
  // The sensor only starts the detection. A player who leaves its view is still chased while
  // within dismissPlayerDistance.
  if (isPlayerDetected_) {
    const float dx = me.x - p.x, dy = me.y - p.y;
    if (std::sqrt(dx * dx + dy * dy) > dismissPlayerDistance) DismissDetectPlayer();
  } else if (CheckTargetHelper* sensor = checkTarget.Get()) {
    if (sensor->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
  }

  if ((isPlayerDetected_ && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer) {
    const bool right = isFacingRight();
    if ((right && me.x > p.x) || (!right && me.x < p.x)) Flip();
    // During a chase the wait is recomputed each frame, not timed, so the enemy stops at a wall or
    // ledge and goes on once the way is free. The return keeps the patrol code below from turning
    // it away.
    isWaiting = Blocked();
    return;
  }

  if (isWaiting) {
    waitingTime += engine::time::Delta();
    if (waitingTime >= waitingTurn && !isPlayerDetected_) {
      isWaiting = false;
      waitingTime = 0;
      Flip();
    }
  } else if (Blocked()) {
    isWaiting = true;
  } else if (!isPlayerDetected_) {
    const bool right = isFacingRight();
    // A limit counts only when the enemy faces it. After the wait and the Flip, one that passed
    // _patrolLimitRight faces left, so that limit can't stop it on its way back.
    if ((!right && me.x <= _patrolLimitLeft) || (right && me.x > _patrolLimitRight))
      isWaiting = true;
  }
}

// Movement follows _direction while the sensor and the attacks follow isFacingRight(), so the two
// must turn together. The speed is left alone and eases over in OnLateUpdate.
void SmartEnemyGrounded::Flip() {
  _direction = Vec2{-_direction.x, -_direction.y};
  Owner()->SetRotation(engine::Quat::Euler(0, isFacingRight() ? 180.0f : 0.0f, 0));
}

void SmartEnemyGrounded::OnLateUpdate() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  Controller2D* c = controller.Get();
  const float dt = engine::time::Delta();
  if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
    // A falling corpse still has to move, so it is handled before the return, gaining 35 units/s
    // of downward speed each second in place of gravity. The other stopped cases lose all
    // velocity.
    if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
      velocity.y -= 35 * dt;
      if (c) c->Move(Vec3{velocity.x * dt, velocity.y * dt, 0}, false);
    } else {
      velocity = {};
    }
    return;
  }
  Player* player = CurrentPlayer();
  if (!player || !player->isPlaying) return;

  const bool grounded = c && c->collisions.below;
  // Waiting stops the enemy at once. Otherwise the speed eases toward its goal, more slowly in the
  // air, and velocityXSmoothing carries the rate of change from frame to frame.
  if (isWaiting)
    velocity.x = 0;
  else
    velocity.x = SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                            grounded ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;

  if (enemyState == ENEMYSTATE::WALK && enemyEffect != ENEMYEFFECT::FREEZE && c) {
    if ((isPlayerDetected_ && _direction.x > 0 && c->collisions.right) ||
        (_direction.x < 0 && c->collisions.left))
      velocity.x = 0;
  }

  if (isPlayerDetected_ && (enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY)) {
    const Vec3 me = Owner()->Position();
    const Vec3 p = player->Owner()->Position();
    if (enemyState == ENEMYSTATE::WALK) {
      // Replaces the velocity from above, gravity included. The goal is a point beside the player,
      // on the side the enemy comes from: with the player at x 10, an offset of 2 and facing right
      // it heads for x 8. Attacks open only within 0.3 units of that x.
      const float side = isFacingRight() ? -1.0f : 1.0f;
      const Vec2 target{p.x + std::fabs(chasingOffset.x) * side, p.y + chasingOffset.y};
      const Vec2 d{target.x - me.x, target.y - me.y};
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      velocity = len < 0.00001f ? Vec3{} : Vec3{d.x / len * moveSpeed, d.y / len * moveSpeed, 0};
      allowCheckAttack = std::fabs(me.x - target.x) < 0.3f;
      if (enemyType == ENEMYTYPE::INWATER && me.y > waterLimitUp && velocity.y > 0) velocity.y = 0;
    } else if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
      velocity = {rushIntoPlayerDirection.x * rushIntoPlayerSpeed,
                  rushIntoPlayerDirection.y * rushIntoPlayerSpeed, 0};
    } else {
      velocity = {};
    }
  }

  if (isStopping) velocity = {};
  if (onlyMoveWhenGrounded && !grounded) velocity.x = 0;
  if (c) c->Move(Vec3{velocity.x * dt, velocity.y * dt, 0}, false);

  // Standing idle for dismissPlayerWhenStandSecond in one stretch ends the detection; a frame with
  // sideways speed or in another state restarts the count.
  if (isPlayerDetected_ && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
    countingStanding += dt;
    if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
  } else {
    countingStanding = 0;
  }
  // Without this, gravity would pile up in velocity.y while standing, and a rising enemy would
  // stick to a ceiling until its speed wore off.
  if (c && (c->collisions.below || c->collisions.above)) velocity.y = 0;

  if (isPlayerDetected_ && allowCheckAttack) {
    CheckAttack();
  } else if (attackType == ATTACKTYPE::THROW) {
    EnemyThrowAttack* t = throwAttack.Get();
    // Automatic throwers need no detected player. This AllowAction only reads the cooldown, so
    // CheckAttack can ask again in the same frame; the range module's version would refuse the
    // second time.
    if (t && t->throwAction == EnemyThrowAttack::ThrowAction::ThrowAuto && t->AllowAction()) {
      enemyState = ENEMYSTATE::ATTACK;
      CheckAttack();
    }
  }
}

void SmartEnemyGrounded::CheckAttack() {
  switch (attackType) {
    case ATTACKTYPE::RANGE:
      // The test itself restarts the cooldown, so no Action call follows as it does for melee and
      // throw. DetectPlayer(0) also clears isWaiting.
      if (EnemyRangeAttack* r = rangeAttack.Get(); r && r->AllowAction()) {
        enemyState = ENEMYSTATE::ATTACK;
        AnimSetTrigger("shoot");
        DetectPlayer(0);
      }
      break;
    case ATTACKTYPE::MELEE:
      if (EnemyMeleeAttack* m = meleeAttack.Get(); m && m->AllowAction()) {
        // The return to WALK sits inside the cooldown test: after a blow the enemy holds ATTACK
        // until the cooldown is over, and walks only if no target is then in reach.
        if (m->CheckPlayer(isFacingRight())) {
          enemyState = ENEMYSTATE::ATTACK;
          m->Action();
          AnimSetTrigger("melee");
        } else if (!m->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
          enemyState = ENEMYSTATE::WALK;
        }
      }
      break;
    case ATTACKTYPE::THROW:
      if (EnemyThrowAttack* t = throwAttack.Get(); t && t->AllowAction()) {
        enemyState = ENEMYSTATE::ATTACK;
        if (t->CheckPlayer()) {
          t->Action();
          AnimSetTrigger("throw");
        } else if (!t->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
          enemyState = ENEMYSTATE::WALK;
        }
      }
      break;
    case ATTACKTYPE::CALLMINION:
      if (EnemyCallMinion* m = callMinion.Get(); m && m->CanCallMinion()) CallMinion();
      break;
    case ATTACKTYPE::BOMBER:
      if (EnemyBomberAttack* b = GetComponent<EnemyBomberAttack>()) b->Attack();
      break;
    case ATTACKTYPE::NONE:
      break;
  }
}

// Closes the attack check until AnimCallMinion reopens it two seconds after the key frame, so one
// call can't be followed at once by another.
void SmartEnemyGrounded::CallMinion() {
  AnimSetTrigger("callMinion");
  enemyState = ENEMYSTATE::ATTACK;
  allowCheckAttack = false;
}

void SmartEnemyGrounded::AnimShoot() {
  if (EnemyRangeAttack* r = rangeAttack.Get()) r->Shoot(isFacingRight());
}
void SmartEnemyGrounded::AnimThrow() {
  if (EnemyThrowAttack* t = throwAttack.Get()) t->Throw(isFacingRight());
}
void SmartEnemyGrounded::AnimMeleeAttackStart() {
  if (EnemyMeleeAttack* m = meleeAttack.Get()) m->Check4Hit();
}
void SmartEnemyGrounded::AnimMeleeAttackEnd() {
  if (EnemyMeleeAttack* m = meleeAttack.Get()) m->EndCheck4Hit();
}
void SmartEnemyGrounded::AnimCallMinion() {
  if (EnemyCallMinion* m = callMinion.Get()) m->CallMinion(isFacingRight());
  Invoke("AllowCheckAttack", 2);
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
  isWaiting = false;
  Enemy::DetectPlayer(delayChase);
  switch (detectPlayerAct) {
    case DETECTPLAYER::WalkAndCheckAttack:
      moveSpeed = walkSpeed;
      break;
    case DETECTPLAYER::RunAndCheckAttack:
      moveSpeed = runSpeed;
      break;
    case DETECTPLAYER::RushIntoPlayer:
      allowCheckAttack = false;
      break;
  }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
  Enemy::DismissDetectPlayer();
  switch (dismissDetectPlayerAct) {
    case DISMISSDETECTPLAYER::WalkAndPatrol:
      moveSpeed = walkSpeed;
      break;
    case DISMISSDETECTPLAYER::RunAndPatrol:
      moveSpeed = runSpeed;
      break;
    case DISMISSDETECTPLAYER::Stand:
      moveSpeed = 0;
      break;
  }
}

void SmartEnemyGrounded::Hit() {
  if (!isPlaying) return;
  Enemy::Hit();
  // The base call may have killed the enemy, and a corpse must not play the hit animation or start
  // a stun.
  if (isDead) return;
  AnimSetTrigger("hit");
  StartRoutine(SockingCo(sockingTime));
}

engine::Routine SmartEnemyGrounded::SockingCo(float time) {
  isSocking = true;
  velocity = {};
  co_await engine::WaitForSeconds(time);
  velocity = {};
  isSocking = false;
}

// The effect decides how the body leaves: a frozen one vanishes at once, a burning one keeps its
// routines and gets no timed removal here, and others are removed after 2 s. Pending calls are
// cancelled first, so a delayed AllowCheckAttack can't reach a corpse.
void SmartEnemyGrounded::Die() {
  if (isDead) return;
  Enemy::Die();
  CancelInvoke();
  for (engine::BoxCollider* b : Owner()->GetComponents<engine::BoxCollider>()) b->SetEnabled(false);
  if (enemyEffect == ENEMYEFFECT::FREEZE) {
    Owner()->SetActive(false);
    return;
  }
  AnimSetTrigger("die");
  if (enemyEffect == ENEMYEFFECT::BURNING) return;
  StopAllRoutines();
  engine::Remove(Owner(), 2);
}

// The attack module references are not registered here; OnStart looks them up. AllowCheckAttack
// must keep the name that AnimCallMinion passes to Invoke.
void SmartEnemyGrounded::Describe() {
  engine::Register<SmartEnemyGrounded>("SmartEnemyGrounded")
      .Base<Enemy>()
      .Field("allowCheckAttack", &SmartEnemyGrounded::allowCheckAttack)
      .Field("checkTarget", &SmartEnemyGrounded::checkTarget)
      .Method("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
      .Method("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd)
      .Method("AnimShoot", &SmartEnemyGrounded::AnimShoot)
      .Method("AnimThrow", &SmartEnemyGrounded::AnimThrow)
      .Method("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion)
      .Method("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
      .Method("CallMinion", &SmartEnemyGrounded::CallMinion)
      .Method("CheckAttack", &SmartEnemyGrounded::CheckAttack)
      .Method("Flip", &SmartEnemyGrounded::Flip);
}

}  // namespace game
