/*
 * Moves a rocket in one of two modes: straight along its own x axis, or, once the radar has locked
 * on, towards the target's current position. Init should run before OnStart, which turns a Track
 * rocket to match its direction. Contacts, damage and a vanished target all end in Explode, while
 * the timeDestroy timer removes the rocket with no effect.
 */
#include "game/level/hazards/rocket.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Rocket::Describe() {
  engine::RegisterEnum<RocketType>("RocketType", {{"Track", 0}, {"Normal", 1}});
  using T = Rocket;
  engine::Register<T>("Rocket")
      .Base<engine::Component>()
      .Field("typeBullet", &T::typeBullet)
      .Field("targetLayer", &T::targetLayer)
      .Field("speed", &T::speed)
      .Field("isUseRadar", &T::isUseRadar)
      .Field("radarRadius", &T::radarRadius)
      .Field("spreadAngle", &T::spreadAngle)
      .Field("ExplosionFX", &T::ExplosionFX)
      .Field("damageToGive", &T::damageToGive)
      .Field("timeDestroy", &T::timeDestroy)
      .Field("direction", &T::direction)
      .Field("Owner", &T::Owner_)
      .Method("SetAngle", &T::SetAngle);
}

void Rocket::Init(Vec2 dir, engine::SceneObject* owner) {
  direction = dir;
  Owner_ = owner;
}

// Drops the lock each time the object is enabled and saves the layer that OnTriggerExit puts back.
void Rocket::OnEnable() {
  isDetect = false;
  originalLayer = Owner()->Layer();
}

void Rocket::OnStart() {
  engine::Remove(Owner(), timeDestroy);
  // Normal rockets keep the rotation they were spawned with, and spreadAngle is not applied to
  // them.
  if (typeBullet != RocketType::Track) return;
  float z = 0;
  bool axis = true;
  if (direction == Vec2{1, 0})
    z = 0;
  else if (direction == Vec2{0, 1})
    z = 90;
  else if (direction == Vec2{-1, 0})
    z = 180;
  else if (direction == Vec2{0, -1})
    z = -90;
  else
    axis = false;
  // Only the four exact axis directions set the rotation; a diagonal keeps the current one. The
  // spread is then added on top, so straight up with a spread of 10 ends at 100 degrees.
  if (axis) level::SetEulerZ(*Owner(), z);
  Owner()->Rotate({0, 0, spreadAngle}, engine::Space::World);
}

void Rocket::Explode(Vec3 at) {
  level::SpawnEffect(ExplosionFX, at);
  engine::Remove(Owner());
}

void Rocket::OnUpdate() {
  engine::SceneObject* self = Owner();
  const float dt = engine::time::Delta();
  if (isDetect) {
    if (engine::SceneObject* t = target.Get()) {
      const Vec3 pos = self->Position();
      const Vec2 to = t->Position().xy() - pos.xy();
      const Vec2 step = engine::mathf::MoveTowards(pos.xy(), t->Position().xy(), speed * dt);
      self->SetPosition({step.x, step.y, 0});
      // Skipped when the rocket is exactly on its target, since atan2(0, 0) would snap the heading
      // to 0.
      if (to.SqrLength() > 0) level::SetEulerZ(*self, std::atan2(to.y, to.x) * engine::kRad2Deg);
      return;
    }
    // The target was removed after the lock, so the rocket blows up where it is.
    Explode(self->Position());
    return;
  }
  if (isUseRadar) {
    // The circle sits one radius ahead: with radius 3 and direction {1, 0} it covers x from 0 to 6
    // in front of the rocket. It follows direction, not the rotated heading, so spreadAngle does
    // not shift it.
    const Vec2 centre = self->Position().xy() + direction * radarRadius;
    if (engine::Collider* c = engine::physics::OverlapCircle(centre, radarRadius, targetLayer)) {
      target = c->Owner();
      isDetect = true;
    }
  }
  Player* p = level::CurrentPlayer();
  const float boost = p && p->isRunning ? 1.5f : 1.0f;
  self->Translate({speed * dt * boost, 0, 0}, engine::Space::Self);
}

void Rocket::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* o = other.Owner();
  engine::SceneObject* owner = Owner_.Get();
  // Several contacts can arrive before a removed rocket is gone; this keeps it from exploding
  // again.
  if (!o || Owner()->IsRemoved()) return;
  if (owner && o == owner) return;
  // Rockets fired by the same owner pass through each other, so a spread volley does not destroy
  // itself.
  if (owner)
    if (auto* r = o->GetComponent<Rocket>(); r && r->Owner_.Get() == owner) return;
  auto* damageable = o->GetComponent<ICanTakeDamage>();
  Player* player = o->GetComponent<Player>();
  engine::SceneObject* playerObj = level::CurrentPlayerObject();
  // Damageable things other than the player are hit whatever their layer; targetLayer is checked
  // only for the player, further down.
  if (damageable && !player) {
    damageable->TakeDamage(damageToGive, {0, 0}, playerObj, o->Position());
    Explode(o->Position());
    return;
  }
  if (o == target.Get()) {
    Explode(o->Position());
    return;
  }
  if (player && damageable && targetLayer.Contains(o->Layer())) {
    damageable->TakeDamage(damageToGive, {0, 0}, playerObj, o->Position());
    Explode(o->Position());
  }
}

void Rocket::OnTriggerExit(engine::Collider&) {
  if (Owner()->Layer() == engine::Layers::NameToLayer("HidingZone"))
    Owner()->SetLayer(originalLayer);
}

// The amount is ignored: any damage sets the rocket off.
void Rocket::TakeDamage(float, Vec2, engine::SceneObject*, Vec3) {
  Explode(Owner()->Position());
}

}  // namespace game
