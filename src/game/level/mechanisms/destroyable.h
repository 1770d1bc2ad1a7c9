// A crate or barrel that breaks after enough damage, optionally blasting what is around it.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "game/core/interfaces.h"

namespace game {

class Destroyable : public engine::Component, public ICanTakeDamage {
 public:
  static void Describe();

  float health = 100;
  std::shared_ptr<engine::AudioClip> soundHit;
  std::shared_ptr<engine::AudioClip> soundDestroy;
  engine::ObjectRef DestroyFX;  // template
  bool makeDamageToOther = false;
  engine::LayerMask collisionLayer;
  float makeDamage = 100;
  float radius = 3;
  bool multiDamage = true;
  bool explosioned = false;

  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
};

}  // namespace game
