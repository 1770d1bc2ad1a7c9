/*
 * Flips the object's vertical scale by the sign of its movement since the last frame. A hit from a
 * projectile switches the object off rather than removing it, so that a respawn can switch it on
 * again.
 */
#include "game/enemies/damage/projectiles/fire_ball_ai.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/enemies/damage/projectiles/projectile.h"

namespace game {

void FireBallAI::OnStart() {
  oldY = Owner()->Position().y;
}

void FireBallAI::OnUpdate() {
  engine::SceneObject* self = Owner();
  const float y = self->Position().y;
  // No change in height counts as falling: going from 2.0 to 2.5 gives 1, staying at 2.5 gives -1.
  self->SetLocalScale({1, y > oldY ? 1.0f : -1.0f, 1});
  oldY = y;
}

void FireBallAI::TakeDamage(float, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
  if (isKillByProjectile && instigator && instigator->GetComponent<Projectile>())
    Owner()->SetActive(false);
}

void FireBallAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  // Taken afresh so that the next update does not compare with a height from before the
  // switch-off.
  oldY = Owner()->Position().y;
  Owner()->SetActive(true);
}

void FireBallAI::Describe() {
  engine::Register<FireBallAI>("FireBallAI")
      .Base<engine::Component>()
      .Field("isKillByProjectile", &FireBallAI::isKillByProjectile);
}

}  // namespace game
