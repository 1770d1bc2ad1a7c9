// The explosive: it blows up when something of its collision layers enters its trigger volume,
// damaging every target within its radius; a grenade that is hit just disappears.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"

namespace game {

class Grenade : public engine::Component, public ICanTakeDamage {
 public:
  std::shared_ptr<engine::AudioClip> soundDestroy;
  engine::ObjectRef DestroyFX;  // template
  engine::LayerMask collisionLayer;
  float makeDamage = 100;
  float radius = 3;  // world units
  engine::Ref<engine::Rigidbody> rig;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Sets the blast; `blowImmediately` explodes at once. `delayBlowOnGrounded` is not used.
  void Init(float delayBlowOnGrounded, int damage, float radius, bool blowImmediately);
  // Damages every target of collisionLayer within radius (makeDamage when `forceDamage` is 9999,
  // else `forceDamage`), then the effect, the sound and the removal.
  void DoExplosion(float forceDamage);
  // Hit by an attack: gone with its effect and sound, without damaging anything.
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();

 private:
  void Vanish();
  bool done_ = false;
};

}  // namespace game
