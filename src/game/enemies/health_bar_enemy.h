// The simple health bar: a sprite scaled to the health fraction every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class HealthBarEnemy : public engine::Component {
 public:
  engine::ObjectRef forceGroundSprite;
  float maxHealth = 1;
  float currentHealth = 1;  // 0..1 in content

  void OnUpdate() override;

  static void Describe();
};

}  // namespace game
