// A straight bullet that moves a fixed distance every physics step, hurts the player it touches
// and can be shot down.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"

namespace game {

enum class DirectionAttack { RightToLeft = 0, LeftToRight = 1, UpToDown = 2, DownToUp = 3 };

class EnemyBullet : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  DirectionAttack directionAttack = DirectionAttack::RightToLeft;
  float speed = 0.1f;  // units per physics step
  Clip soundDead;
  engine::ObjectRef deadFx;  // template
  int damage = 50;
  int timeLive = 5;  // seconds until "Disable"
  Clip soundEngine;
  engine::Ref<engine::AudioSource> _soundEngine;
  bool isStop = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnBecameInvisible() override;
  void OnRemove() override;

  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  // Sound, effect and removal.
  void Dead();
  // Deactivates the bullet (the delayed call "Disable").
  void Disable();

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

  static void Describe();
};

}  // namespace game
