/*
 * Keeps the vine line drawn between its top and the body, hurts the player through the trigger,
 * and turns any hit into Dead. Dead and OnPlayerRespawnInThisCheckPoint mirror each other: one
 * switches off the colliders, joint, line and object, the other restores them with the body
 * kinematic at the position saved in OnStart. Both set isDead, which gates damage in either
 * direction. The stop-time callbacks switch the same body between kinematic and dynamic.
 */
#include "game/enemies/walkers/monster_iv.h"
#include "game/enemies/defeated_enemies.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/walkers/trigger_contact_damage.h"

namespace game {

void MonsterIV::OnStart() {
  // References already set are kept; an empty one is filled from the same object.
  if (!line) line = GetComponent<engine::LineRenderer>();
  if (!springJoint) springJoint = GetComponent<engine::SpringJoint>();
  if (!rig) rig = GetComponent<engine::Rigidbody>();
  oldPosition = Owner()->Position();
  // OnUpdate writes points 0 and 1, so the line needs both.
  if (engine::LineRenderer* l = line.Get()) l->SetPositionCount(2);
}

void MonsterIV::OnUpdate() {
  engine::LineRenderer* l = line.Get();
  engine::SceneObject* top = linePoint.Get();
  if (!l || !top || !l->Component::Enabled()) return;
  l->SetPosition(0, top->Position());
  l->SetPosition(1, Owner()->Position());
}

void MonsterIV::OnTriggerStay(engine::Collider& other) {
  if (isDead) return;
  // nextDamage is passed by reference and carries the damage timing from one call to the next.
  TriggerContactDamage(Owner(), other, makeDamage, rateDamage, nextDamage);
}

void MonsterIV::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  Dead();
}

void MonsterIV::SetCollidersEnabled(bool enabled) {
  for (engine::BoxCollider* b : Owner()->GetComponents<engine::BoxCollider>())
    b->SetEnabled(enabled);
  for (engine::CircleCollider* b : Owner()->GetComponents<engine::CircleCollider>())
    b->SetEnabled(enabled);
}

void MonsterIV::Dead() {
  if (isDead) return;  // a blast reaching two colliders must not drop two items
  isDead = true;
  engine::SceneObject* self = Owner();
  DefeatedEnemies::Note(*self, Kind().name);
  fight::PlaySfx(soundDead);
  if (engine::SceneObject* fx = deadFx.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
  SetCollidersEnabled(false);
  if (engine::SpringJoint* j = springJoint.Get()) j->SetEnabled(false);
  if (engine::LineRenderer* l = line.Get()) l->SetEnabled(false);
  if (engine::Rigidbody* r = rig.Get()) {
    r->SetVelocity({0, 0});
    r->AddForce({0, 300});
  }
  if (dropBonusItem)
    if (engine::SceneObject* item = dropItem.Get()) {
      // A body at y = 2 leaves its item at 2.5.
      engine::Vec3 at = self->Position();
      at.y += 0.5f;
      engine::Engine::Get().Instantiate(*item, at, engine::Quat::Identity());
    }
  self->SetActive(false);
  if (engine::SceneObject* parent = self->Parent()) parent->SetActive(false);
}

void MonsterIV::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  engine::SceneObject* self = Owner();
  isDead = false;
  self->SetPosition(oldPosition);
  self->SetRotation(engine::Quat::Identity());
  self->SetActive(true);
  SetCollidersEnabled(true);
  // Kinematic bodies ignore gravity, so the monster hangs still again after coming back.
  if (engine::Rigidbody* r = rig.Get()) r->SetBodyType(engine::BodyType::Kinematic);
  if (engine::SpringJoint* j = springJoint.Get()) j->SetEnabled(true);
  if (engine::LineRenderer* l = line.Get()) l->SetEnabled(true);
}

void MonsterIV::IOnStopMovingOn() {
  if (engine::Rigidbody* r = rig.Get()) {
    // The speed is dropped, not stored, so a fall interrupted by the stop resumes from rest.
    r->SetVelocity({0, 0});
    r->SetBodyType(engine::BodyType::Kinematic);
  }
}

void MonsterIV::IOnStopMovingOff() {
  if (engine::Rigidbody* r = rig.Get()) r->SetBodyType(engine::BodyType::Dynamic);
}

void MonsterIV::Describe() {
  // The line, springJoint and rig references are not registered; OnStart finds them on the object.
  engine::Register<MonsterIV>("MonsterIV")
      .Base<engine::Component>()
      .Field("soundDead", &MonsterIV::soundDead)
      .Field("deadFx", &MonsterIV::deadFx)
      .Field("linePoint", &MonsterIV::linePoint)
      .Field("dropBonusItem", &MonsterIV::dropBonusItem)
      .Field("dropItem", &MonsterIV::dropItem)
      .Field("makeDamage", &MonsterIV::makeDamage)
      .Field("rateDamage", &MonsterIV::rateDamage)
      .Field("pushPlayer", &MonsterIV::pushPlayer);
}

}  // namespace game
