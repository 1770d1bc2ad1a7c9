/*
 * Ends in one of two ways: DoExplosion hurts whatever takes damage within the radius, while
 * TakeDamage makes the grenade disappear without a blast. Both finish in Vanish, and the shared
 * done_ flag lets only the first of them through.
 */
#include "game/player/attacks/grenade.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/enemies/fight_services.h"

namespace game {

void Grenade::OnCreate() {
  rig = GetComponent<engine::Rigidbody>();
}

void Grenade::OnTriggerEnter(engine::Collider& other) {
  if (collisionLayer.Contains(other.Owner()->Layer())) DoExplosion(9999);
}

void Grenade::Init(float /*delayBlowOnGrounded*/, int damage, float r, bool blowImmediately) {
  // Damage and radius must be stored before an immediate blast reads them.
  makeDamage = static_cast<float>(damage);
  radius = r;
  if (blowImmediately) DoExplosion(9999);
}

void Grenade::DoExplosion(float forceDamage) {
  if (done_) return;
  // Set before damage is dealt, because a target's reaction could reach this grenade again while
  // the loop runs.
  done_ = true;
  engine::SceneObject* self = Owner();
  // 9999 selects the grenade's own makeDamage; another value, say 50, is dealt as given.
  const float d = forceDamage == 9999 ? makeDamage : forceDamage;
  const auto hits =
      engine::physics::CircleCastAll(self->Position().xy(), radius, {0, 0}, 0, collisionLayer);
  for (const engine::RaycastHit2D& hit : hits) {
    engine::SceneObject* obj = hit.Object();
    // A target damaged earlier in this loop may have caused a later one to be removed.
    if (!obj || obj == self || obj->IsRemoved()) continue;
    if (auto* target = obj->GetComponent<ICanTakeDamage>())
      target->TakeDamage(d, {0, 0}, self, {hit.point.x, hit.point.y, 0});
  }
  Vanish();
}

void Grenade::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (done_) return;
  done_ = true;
  Vanish();
}

void Grenade::Vanish() {
  engine::SceneObject* self = Owner();
  if (engine::SceneObject* fx = DestroyFX.Get()) fight::TakeCopy(fx, self->Position().xy());
  fight::PlaySfx(soundDestroy);
  engine::Remove(self);
}

void Grenade::Describe() {
  engine::Register<Grenade>("Grenade")
      .Base<engine::Component>()
      .Field("soundDestroy", &Grenade::soundDestroy)
      .Field("DestroyFX", &Grenade::DestroyFX)
      .Field("collisionLayer", &Grenade::collisionLayer)
      .Field("makeDamage", &Grenade::makeDamage)
      .Field("radius", &Grenade::radius)
      .Method("DoExplosion", &Grenade::DoExplosion);
}

}  // namespace game
