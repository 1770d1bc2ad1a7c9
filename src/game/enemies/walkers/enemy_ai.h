// The simple walker: walks left and right on the ground with its own controller, turns at walls,
// ledges and patrol limits, may shoot straight ahead when it sees the player, counts hits or
// health, is knocked back by hits and hurts the player on contact.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"
#include "game/physics/controller_2d.h"

namespace game {

class EnemyAI : public engine::Component,
                public ICanTakeDamage,
                public IPlayerRespawnListener,
                public IListener,
                public IPlayerContactEvent {
 public:
  enum class HealthType { HitToKill = 0, HealthAmount = 1 };
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr int kExecutionOrder = 10;

  float gravity = 35;                   // units/s²
  bool pushEnemyBack = true;            // never read
  engine::Vec2 pushForce;               // force of the last hit
  engine::ObjectRef spawnItemWhenDead;  // template, placed at PointSpawn on death
  HealthType healthType = HealthType::HitToKill;
  int maxHitToKill = 1;
  int currentHitLeft = 0;
  float health = 0;
  float currentHealth = 0;
  engine::ObjectRef HurtEffect;  // template
  float moveSpeed = 3;           // units/s
  bool ignoreCheckGroundAhead = false;
  engine::ObjectRef DestroyEffect;  // template
  bool usePatrol = true;
  float patrolLimitLeft = 2;
  float patrolLimitRight = 3;
  float _patrolLimitLeft = 0;
  float _patrolLimitRight = 0;
  Clip hurtSound;
  float hurtSoundVolume = 0.5f;
  Clip deadSound;
  float deadSoundVolume = 0.5f;
  bool isStop = false;  // frozen by the stop-time item
  bool isUseProjectile = false;
  engine::LayerMask shootableLayer;
  engine::ObjectRef PointSpawn;
  engine::ObjectRef projectile;  // template of the shot
  float fireRate = 1;            // seconds between shots
  float detectDistance = 10;     // units
  float _fireIn = 0;
  bool isPlaying = false;
  bool isSocking = false;
  bool isDead = false;
  engine::Vec3 velocity;  // units/s, fed to the controller
  engine::Vec2 _direction{-1, 0};
  engine::Vec2 _startPosition;
  engine::Vec2 _startScale;
  engine::Ref<Controller2D> controller;
  float velocityXSmoothing = 0;
  bool allowDamage = true;
  bool ignorePlayerThroughEnemy = false;
  float makeDamage = 30;  // contact damage; 0 disables it
  float rateDamage = 0.2f;
  engine::Vec2 pushPlayer{15, 10};  // never read
  float nextDamage = 0;
  bool canBeKillOnHead = true;
  bool dealDamageToPlayer = true;

  bool isFacingRight() const { return _direction.x == 1; }

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  // A hit that was counted: sound, then the knock-back (which runs Dead() on a killing hit).
  virtual void HitEvent();
  // Death: stops play, effects and the death item, colliders off (the body keeps falling).
  virtual void Dead();
  virtual void OnRespawn() {}
  virtual void OnPlayerContactRight();
  virtual void OnPlayerContactLeft();
  void OnPlayerContact(CONTACT_POS contactPos, engine::Vec2 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

  // Sets the velocity (units/s), e.g. from an animation event.
  void SetForce(float x, float y) { velocity = {x, y, 0}; }
  // Fires one shot along the walking direction when the fire rate allows it.
  void FireProjectile();
  // Contact damage to the player, at most once per rateDamage seconds.
  void DealDamageToPlayer();

  static void Describe();

 protected:
  // True while the game is playing (walkers freeze in every other state).
  static bool GamePlaying();
  void Turn();
  engine::Routine PushBack(float delay);
  engine::Routine delayHitCo();
  void SetCollidersEnabled(bool enabled);
};

}  // namespace game
