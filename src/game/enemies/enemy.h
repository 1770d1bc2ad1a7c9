// The common base of the configurable enemies: how they start, react to the player, to hits and
// to death; health; freeze, burning and shocking; detection with a delayed chase; contact damage
// and being jumped on. It moves nothing itself: subclasses move, patrol and attack.
//
// The methods live in two sources: enemy.cpp (set-up, detection, damage, death, contact) and
// enemy_effects.cpp (freeze, burning, shocking).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"
#include "game/physics/controller_2d.h"

namespace game {

class HealthBarEnemyNew;
class ShakingHelper;

enum class ATTACKTYPE { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class STARTACTION { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class DETECTPLAYER { WalkAndCheckAttack = 0, RunAndCheckAttack = 1, RushIntoPlayer = 2 };
enum class DISMISSDETECTPLAYER { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
enum class ENEMYSTATE { IDLE = 0, ATTACK = 1, RUSHINTOPLAYER = 2, WALK = 3, RUN = 4, DEATH = 5 };
enum class ENEMYEFFECT { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class STARTBEHAVIOR { NONE = 0, JUMPUP = 1 };
enum class DIEBEHAVIOR { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class HITBEHAVIOR { ChasePlayer = 0, NONE = 1 };
enum class ENEMYTYPE { ONGROUND = 0, INWATER = 1, FLY = 2 };

class Enemy : public engine::Component,
              public IPlayerContactEvent,
              public ICanTakeDamage,
              public IListener {
 public:
  static constexpr int kExecutionOrder = 10;
  using Clip = std::shared_ptr<engine::AudioClip>;

  // --- behaviour choices (content) ---
  std::string information = "Fill some information of this character";  // never read
  STARTACTION startAction = STARTACTION::PATROL;
  STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
  ATTACKTYPE attackType = ATTACKTYPE::RANGE;
  DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
  DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
  HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
  engine::Ref<engine::Animator> anim;  // the object's own animator when empty

  // --- motion settings ---
  int health = 100;     // maximum health
  float gravity = 35;   // units/s²
  float walkSpeed = 3;  // units/s
  float runSpeed = 5;   // units/s
  engine::Ref<engine::ParticleSystem> runSmokeFX;
  float jumpShowUpForce = 10;  // units/s
  engine::Vec2 rushIntoPlayerPoint;
  int point = 100;  // never read
  bool onlyMoveWhenGrounded = false;
  float delayAttackWhenDetectPlayer = 0.5f;  // seconds
  float dismissPlayerDistance = 10;
  float dismissPlayerWhenStandSecond = 5;  // seconds
  float countingStanding = 0;
  engine::ObjectRef warningIconDetectPlayer;
  engine::Vec2 chasingOffset{1.2f, 1};
  engine::Ref<IBomberAttack> bomberAttack;  // the object's own module when empty
  float rushIntoPlayerSpeed = 10;           // units/s
  engine::Vec2 rushIntoPlayerDirection;
  engine::LayerMask waterLayer;
  float waterLimitUp = 0;
  float sockingTime = 0.5f;     // seconds
  float destroyTime = 1.5f;     // never read by the base
  int pointToGivePlayer = 100;  // never read
  engine::LayerMask playerLayer;
  bool canBeFallDown = false;

  // --- effects ---
  engine::ObjectRef dieFX;                     // template
  engine::ObjectRef hitFX;                     // template
  float deadForce = 3;                         // units/s
  float gravityDie = 10;                       // units/s²
  engine::ObjectRef bloodPuddleFX;             // template
  std::vector<engine::ObjectRef> explosionFX;  // templates
  engine::Vec2 randomHitPoint{0.2f, 0.2f};
  engine::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};

  // --- patrol ---
  bool usePatrolPoint = true;
  float waitingTurn = 0.5f;  // seconds
  float patrolLimitLeft = 2;
  float patrolLimitRight = 3;
  bool isWaiting = false;
  float waitingTime = 0;
  float _patrolLimitLeft = 0;
  float _patrolLimitRight = 0;

  // --- state and temporary effects ---
  ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  engine::Vec2 healthBarOffset{0, 1.5f};  // never read by the base
  bool canBeFreeze = true;
  float timeFreeze = 5;           // seconds
  engine::ObjectRef dieFrozenFX;  // template
  bool canBeBurn = true;
  float timeBurn = 2;           // seconds
  engine::ObjectRef dieBurnFX;  // template; never placed
  float damageBurningPerFrame = 0;
  bool canBeShock = true;
  float timeShocking = 2;  // seconds
  float damageShockingPerFrame = 0;
  Clip soundDetectPlayer, soundHit, soundDie, soundRushToPlayerAttack;

  // --- health and contact ---
  int currentHealth = 0;
  engine::Vec2 hitPos;
  engine::Vec2 knockBackForce;
  bool isPlaying = false;
  bool isDead = false;
  bool isStopping = false;  // damage is ignored while set
  engine::Ref<HealthBarEnemyNew> healthBar;
  engine::Ref<ShakingHelper> shakingHelper;  // the object's own, switched off until shocked
  float moveSpeed = 0;
  bool allowLookAtPlayer = false;
  engine::Ref<Controller2D> controller;
  engine::Vec3 velocity;  // units/s, fed to the controller by subclasses
  float velocityXSmoothing = 0;
  bool ignorePlayerThroughEnemy = false;
  float makeDamage = 1;             // contact damage; 0 disables it
  float rateDamage = 0.2f;          // least seconds between two contact damages
  engine::Vec2 pushPlayer{15, 10};  // never read
  float nextDamage = 0;
  bool canBeKillOnHead = true;
  bool dealDamageToPlayer = true;

  bool isPlayerDetected() const { return isPlayerDetected_; }

  // --- engine hooks (subclasses call the base versions first) ---
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override {}

  // --- behaviour (virtual: subclasses refine it) ---
  // Detects the player: sound, then after `delayChase` seconds the chase (or the rush).
  virtual void DetectPlayer(float delayChase);
  virtual void DismissDetectPlayer();
  // A hit that leaves health: sound, and the chase when hitBehavior is ChasePlayer.
  virtual void Hit();
  // The base death: stops play, dieFX, the frozen and shocked ends, the death sound.
  virtual void Die();
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void OnPlayerContact(CONTACT_POS contactPos, engine::Vec2 hitPoint) override;
  virtual void OnPlayerContactRight();
  virtual void OnPlayerContactLeft();

  void IGameOver() override;
  void IOnRespawn() override;

  virtual void Freeze(engine::SceneObject* instigator);
  virtual void Burning(float damage, engine::SceneObject* instigator);
  virtual void Shoking(float damage, engine::SceneObject* instigator);

  // --- helpers ---
  // Faces right when the rotation about the vertical axis is exactly zero.
  bool isFacingRight() const;
  void LookAtPlayer() { allowLookAtPlayer = true; }
  void AnimSetTrigger(const std::string& name);
  void AnimSetBool(const std::string& name, bool value);
  void AnimSetFloat(const std::string& name, float value);
  void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
  void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
  // Effect damage of one frame (burning, shocking); a death this way always goes through Die().
  void CheckDamagePerFrame(float damage);
  void UnFreeze();
  void BurnOut();
  void UnShock();
  // Contact damage to the player, at most once per rateDamage seconds.
  void DealDamageToPlayer();

  static void Describe();

 protected:
  engine::Routine DelayBeforeChasePlayer(float delayChase);
  engine::Routine FreezeCo();
  engine::Routine BurningCo();
  engine::Routine ShockingCo();
  void ShowWarningIcon(bool shown);
  void UpdateHealthBar();
  // Places pooled copies of explosion and blood templates for an explosive death.
  void SpawnExplosionDebris();

  bool isPlayerDetected_ = false;
};

}  // namespace game
