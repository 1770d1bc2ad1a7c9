#include "game/enemies/health_bar_enemy.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

namespace game {

void HealthBarEnemy::OnUpdate() {
  engine::SceneObject* s = forceGroundSprite.Get();
  if (!s) return;
  // A zero maximum shows an empty bar rather than an infinite one.
  const float f = maxHealth != 0 ? currentHealth / maxHealth : 0.0f;
  s->SetLocalScale({f, 1, 1});
}

void HealthBarEnemy::Describe() {
  engine::Register<HealthBarEnemy>("HealthBarEnemy")
      .Base<engine::Component>()
      .Field("forceGroundSprite", &HealthBarEnemy::forceGroundSprite)
      .Field("maxHealth", &HealthBarEnemy::maxHealth)
      .Field("currentHealth", &HealthBarEnemy::currentHealth);
}

}  // namespace game
