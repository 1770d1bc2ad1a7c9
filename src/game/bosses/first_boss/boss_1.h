// The first boss: a walking fighter holding an arena between the camera limits. It walks at the
// player it sees, punches up close, and its schedule (Boss1AttackOrder) starts one special
// attack at a time. Hits flash it and knock it back; its death ends the level with a chain of
// explosions (or, as a strong ordinary enemy, it just falls and vanishes).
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
#include "engine/render/animator_ids.h"
#include "engine/render/renderers.h"
#include "game/bosses/boss_manager.h"
#include "game/bosses/first_boss/boss_1_types.h"
#include "game/core/interfaces.h"

namespace game {

class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class FallingProjectileBullet;
class GhostSprites;
class HealthBarEnemyNew;
class TornadoBullet;

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // SETUP, EARTH QUAKE, SOUND
  BOSSTYPE bossType = BOSSTYPE::BOSS;
  std::shared_ptr<engine::Sprite> bossIcon;
  DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
  float speed = 1;
  int health = 10;
  int currentHealth = 0;
  engine::Vec2 healthBarOffset{0, 1.5f};
  engine::Ref<HealthBarEnemyNew> healthBar;
  float gravity = 35;
  float forceKnockBack = 20;
  float _eqTime = 0.3f, _eqSpeed = 60, _eqSize = 1.5f;
  engine::ObjectRef centerPoint;
  engine::ObjectRef deadFX;  // template
  Clip showupSound, attackSound, deadSound, hurtSound, soundDestroy;
  bool isDead = false;
  engine::Vec3 velocity;
  float velocityXSmoothing = 0;
  engine::Ref<Boss1AttackOrder> boss1AttackOrder;
  engine::Ref<Controller2D> controller;
  engine::Ref<engine::Animator> anim;
  engine::Ref<CheckTargetHelper> checkTargetHelper;
  bool moving = false;
  float mulSpeed = 1;
  bool isPlaying = false;
  bool isPlayerInRange = false;
  engine::Vec2 _direction{1, 0};
  bool isKnockingBack = false;

  // EFFECT WHEN DIE, BLINKING
  engine::ObjectRef dieExplosionFX;  // template
  engine::Vec2 dieExplosionSize{2, 3};
  Clip dieExplosionSound;
  float blinking = 1.5f;
  bool isBlinking = false;
  engine::Material whiteMaterial;
  engine::Material objMat;

  // MELEE ATTACK
  PUNCHTYPE punchType = PUNCHTYPE::Auto;
  float MA_rate = 2;
  float meleeDamageZone = 0.5f;
  int givePlayerDamage = 30;
  engine::ObjectRef MeleePoint;
  engine::ObjectRef comboFX;  // template
  bool reverseFX = false;
  std::string animMeleeAttackTrigger = "meleeAttack";
  bool isMeleeAttacking = false;
  float ME_LastAttack = -1000;

  // Disappear and Show
  Clip disappearSound;
  engine::ObjectRef disappearPointGroup;
  std::vector<engine::Vec3> disappearPoints;
  engine::Ref<engine::SpriteRenderer> characterImage;
  bool disapearing = false;
  // Throw Stone
  bool useTrack = false;
  float ts_timeToLive = 6;
  engine::ObjectRef Stone;  // template
  engine::ObjectRef attackPoint;
  int speadBullet = 5;
  Clip throwSound, speedAttackSound;
  // Speed Attack
  engine::ObjectRef speedAttackHitPlayerFX;  // kept for content
  float speedAttackTime = 3;
  float Speed = 5;
  bool speedAttackUseGhostFX = true;
  engine::Ref<GhostSprites> ghostSprite;
  bool isAttackSpeed = false;
  // Super Attack
  bool useWaveAnimation = true;
  engine::ObjectRef SuperAttackBullet;  // template
  float delayPerAttack = 1.5f;
  int attackTimes = 5;
  Clip superAttackSound;
  int superAttackCurrentBulletNumber = 0;
  bool isSuperAttacking = false;
  // FALLING OBJECT ATTACK
  int numberBulletFA = 4;
  float delayFA = 1;
  float speedFA = 30;
  float spaceFA = 2;
  float distancePlayerHeadFA = 5;
  Clip soundBPrepareFA, soundAttackFA;
  bool isFallingObjectAttack = false;
  engine::Ref<FallingProjectileBullet> fallingAttackBullet;  // template
  engine::LayerMask layerGround;
  engine::Ref<FallingProjectileBullet> tempFallingBullet;
  // Flying
  engine::ObjectRef flyPointGroup;
  std::vector<engine::Vec3> flyPoints;
  float fly_speed = 3;
  Clip flyingSound;  // kept for content
  // FLYING ATTACK
  float waitingBeforeAttack = 1;
  float flyAttackSpeed = 5;
  int flyingAttackDamage = 30;
  engine::ObjectRef FlyingAttackBeginFX, FlyingAttackEndFX;  // templates
  engine::ObjectRef FlyingAttackDurationFX;
  Clip soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
  bool isFlyingAttackPrepare = false;
  // FLYING THROW SPREAD BULLET
  engine::ObjectRef spreadBullet;  // template, pooled
  Clip spreadBulletAttackSound;
  engine::Vec2 targetFlyingAttack;
  bool isFlyingAttack = false;
  // TORNADO ATTACK
  std::string TA_Trigger = "tornadoAttack";
  bool TA_twoDirection = true;
  int TA_damagePerBullet = 50;
  float TA_bulletSpeed = 5;
  engine::Ref<TornadoBullet> TA_Tornado;  // template
  Clip TA_sound;
  int TA_numberOfTornado = 1;
  float TA_timneDelayTornado = 1;
  bool TA_earthQuakeFX = true;
  bool isTornadoAttacking = false;
  bool TA_allowSpawn = false;
  // BOOMERANG ATTACK
  engine::ObjectRef BA_bullet;  // template
  engine::ObjectRef BA_startPoint;
  float BA_distance = 8;
  float BA_bulletSpeed = 3;  // degrees of the flight's sine phase per second
  Clip BA_soundBegin, BA_soundEnd;
  engine::ObjectRef _BA_bullet;
  bool isBoomerangeAttacking = false;
  bool allowThrowObject = false;

  // The attack the schedule started last and that still runs (None between attacks).
  Attacks currentAttack = Attacks::None;

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void Play() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void IGameOver() override;

  // Start an attack routine directly (the schedule does the same).
  void DisappearShowAction();
  void ThrowStoneCoAction();
  void SpeedAttackCoAction();
  void SuperAttackCoAction();
  void FallingObjectAttackCoAction();
  void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
  void TORNADOAttackCoAction();
  void BoomerangAttackCoAction();
  // Starts the routine of `a` and reports whether it started (None starts nothing).
  bool StartAttack(Attacks a);

  // Animation events.
  void AnimMeleeAttack();
  void AnimThrowAttack();
  void AnimSpreadAttack();
  void AnimTornatoAttack();
  void AnimBoomerang();
  void FinishMeleeAttack() { isMeleeAttacking = false; }
  void DisableBoss();

  bool isFacingRight() const;
  void Flip();
  void LookAtPlayer();
  void SetMoving(bool move);
  bool isDoingOtherAttacking() const;
  // The boss is held still by a running special attack (the dash walks).
  bool HeldBySpecialAttack() const;

  static void Describe();

 private:
  engine::AnimatorIds<1> speedId_{{"speed"}};
  engine::Routine StartCo();
  engine::Routine IdleDelayCo(float min, float max);
  engine::Routine KnockBackCo();
  engine::Routine BlinkCo();
  engine::Routine LongDeathCo();
  engine::Routine DisappearCo();
  engine::Routine ThrowCo();
  engine::Routine SpeedAttackCo();
  engine::Routine SuperAttackCo();
  engine::Routine FallingObjectAttackCo();
  engine::Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
  engine::Routine TornadoCo();
  engine::Routine BoomerangCo();

  void MeleeAttack();
  void IdleDelay(float min, float max);
  bool PunchTouches(engine::Vec2* hitPoint) const;
  void HitPlayer(int damage, engine::Vec2 hitPoint);
  void Die();
  void RemoveBoomerang();
  void TrailOn(bool on);
  void AnimTrigger(const std::string& name);
  void AnimBool(const char* name, bool value);
  engine::Vec3 Center() const;
  engine::LayerMask PlayerMask() const;
  static std::vector<engine::Vec3> CollectPoints(engine::SceneObject* group);

  bool started_ = false;
};

}  // namespace game
