/*
 * Counts damage down from health and breaks the object when nothing is left. A hit that leaves
 * health plays soundHit and ends there. The breaking hit may first hurt what lies within radius,
 * then spawns the effect and removes the object.
 */
#include "game/level/mechanisms/destroyable.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"

namespace game {

void Destroyable::Describe() {
  using T = Destroyable;
  engine::Register<T>("Destroyable")
      .Base<engine::Component>()
      .Field("health", &T::health)
      .Field("soundHit", &T::soundHit)
      .Field("soundDestroy", &T::soundDestroy)
      .Field("DestroyFX", &T::DestroyFX)
      .Field("makeDamageToOther", &T::makeDamageToOther)
      .Field("collisionLayer", &T::collisionLayer)
      .Field("makeDamage", &T::makeDamage)
      .Field("radius", &T::radius)
      .Field("multiDamage", &T::multiDamage);
}

void Destroyable::TakeDamage(float damage, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (explosioned) return;
  health -= damage;
  // Exactly zero breaks it: with health 100 and hits of 50, the first plays soundHit and the
  // second destroys.
  if (health > 0) {
    level::PlaySfx(soundHit);
    return;
  }
  // Must be set before the blast: two crates within each other's radius would otherwise keep
  // damaging one another in an endless recursion.
  explosioned = true;
  level::PlaySfx(soundDestroy);
  engine::SceneObject* self = Owner();
  const engine::Vec3 pos = self->Position();
  if (makeDamageToOther) {
    for (engine::Collider* c :
         engine::physics::OverlapCircleAll(pos.xy(), radius, collisionLayer)) {
      engine::SceneObject* o = c->Owner();
      // The crate's own colliders are not a target of its blast.
      if (!o || o == self || o->IsRemoved()) continue;
      auto* target = o->GetComponent<ICanTakeDamage>();
      if (!target) continue;
      target->TakeDamage(makeDamage, {0, 0}, self, o->Position());
      // With multiDamage off the blast ends at the first object that can take damage; those
      // skipped above do not use it up.
      if (!multiDamage) break;
    }
  }
  level::SpawnEffect(DestroyFX, pos);
  engine::Remove(self);
}

}  // namespace game
