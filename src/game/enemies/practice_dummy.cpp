/*
 * Adds animation triggers to the base class's hit and death handling. On death it also disables
 * the sprites and colliders of the object and its children, which leaves the object itself in the
 * scene.
 */
#include "game/enemies/practice_dummy.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"

namespace game {

void PracticeDummy::Hit() {
  Enemy::Hit();
  AnimSetTrigger("hit");
}

void PracticeDummy::Die() {
  Enemy::Die();
  AnimSetTrigger("die");
  engine::SceneObject* self = Owner();
  for (auto* r : self->GetComponentsInChildren<engine::SpriteRenderer>()) r->SetEnabled(false);
  for (auto* c : self->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
}

void PracticeDummy::Describe() {
  engine::Register<PracticeDummy>("PracticeDummy").Base<Enemy>();
}

}  // namespace game
