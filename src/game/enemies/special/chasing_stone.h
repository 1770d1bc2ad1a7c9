// A stone thrown by a boss: it flies straight at the point it was aimed at, or homes in on the
// player until it is close, and breaks on any damage. Its damage to the player comes from a
// contact damage dealer on the same template.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace game {

class ChasingStone : public engine::Component, public ICanTakeDamage {
 public:
  engine::ObjectRef player;
  float speedMin = 2;  // units/s
  float speedMax = 3;
  float speed = 0;
  engine::Vec2 direction;
  engine::ObjectRef ExplosionFx;  // template
  std::shared_ptr<engine::AudioClip> destroySound;
  float radarRadius = 3;  // kept for content
  bool isUseRadar = false;
  bool isChasingPlayer = true;

  // Aims at the player's position + (XOffset, YOffset); with `_isUseRadar` it homes in.
  void Init(float YOffset, float XOffset, bool _isUseRadar);
  void OnStart() override;
  void OnUpdate() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();
};

}  // namespace game
