// A hazard that kills or hurts the player entering it, and can itself be destroyed.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

enum class DamageType { KILL = 0, DAMAGE = 1 };

class SmartDamageObject : public engine::Component, public ICanTakeDamage {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  DamageType damageType = DamageType::KILL;
  float damage = 30;
  bool canBeHit = true;
  engine::ObjectRef HurtEffect;     // template
  engine::ObjectRef DestroyEffect;  // template
  float health = 50;
  float currentHealth = 0;
  Clip hurtSound, deadSound;
  bool isDead = false;

  void OnStart() override { currentHealth = health; }
  void OnTriggerEnter(engine::Collider& other) override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();
};

}  // namespace game
