// A row of shots that falls after a delay (the first boss's rain), and the shot of the row: it
// flies along its right axis once told to, and blows up on what it touches.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace game {

class FallingProjectileBulletBullet : public engine::Component, public ICanTakeDamage {
 public:
  engine::LayerMask targetLayer;
  float speed = 1;                // units/s
  engine::ObjectRef ExplosionFX;  // template
  std::shared_ptr<engine::AudioClip> soundExplosion;
  int damageToGive = 100;
  float timeDestroy = 10;  // never read
  engine::Vec2 direction;
  // The row's `Owner` (the field is registered under that name).
  engine::ObjectRef ownerObject;
  bool allowMoving = false;

  void OnStart() override { allowMoving = false; }
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Starts the flight along `direction` at `speed`.
  void Action(engine::Vec2 direction, float speed, engine::SceneObject* owner);
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();

 private:
  void Explode();
};

class FallingProjectileBullet : public engine::Component {
 public:
  engine::Ref<FallingProjectileBulletBullet> bullet;  // template
  float speed = 10;
  float delay = 1;     // seconds before the row falls
  float space = 1.5f;  // units between two shots
  int numberBullet = 4;
  std::vector<engine::Ref<FallingProjectileBulletBullet>> bullets;

  void OnStart() override;
  void Init(int _numberBulet, float _delay, float _speed, float _space);
  // Sends every shot still there downwards (the delayed call "Action").
  void Action();
  void RemoveAllBullets();

  static void Describe();
};

}  // namespace game
