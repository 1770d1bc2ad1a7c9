// A shot that flies straight to a destination object and vanishes there, and the spawner that
// sends one every fireRate seconds while the game is playing. The shot hurts only through a
// contact dealer on the same template.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

class PathedProjectile : public engine::Component, public ICanTakeDamage {
 public:
  engine::ObjectRef _destination;
  float _speed = 0;  // units/s
  bool canBeKill = false;
  engine::ObjectRef DestroyEffect;  // template
  std::shared_ptr<engine::AudioClip> soundDestroy;
  float soundDestroyVolume = 0.5f;

  // Sets where the shot flies and how fast.
  void Initalize(engine::SceneObject* destination, float speed);
  void OnUpdate() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();

 private:
  void End();
};

class PathedProjectileSpawner : public engine::Component {
 public:
  engine::ObjectRef Destination;
  engine::Ref<PathedProjectile> Projectile;  // template
  engine::ObjectRef SpawnEffect;             // template
  std::shared_ptr<engine::AudioClip> spawnSound;
  float spawnSoundVolume = 0.5f;
  float speed = 0;     // units/s handed to each shot
  float fireRate = 0;  // seconds between shots
  float nextFireRate = 0;

  void OnStart() override;
  void OnUpdate() override;

  static void Describe();
};

}  // namespace game
