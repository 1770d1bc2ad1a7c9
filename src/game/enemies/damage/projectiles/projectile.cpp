/*
 * Finds hits by casting a ray over the stretch covered since lastPosition, so a fast shot does not
 * jump over a thin target between two frames. OnStart sets lastPosition, a subclass moves the
 * object before calling this OnUpdate, and OnLateUpdate stores the end point for the next frame.
 * Each usable hit goes to one virtual reaction, which does nothing in this class. Both Initialize
 * forms store the shooter's settings and finish with OnInitialized.
 */
#include "game/enemies/damage/projectiles/projectile.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

namespace game {

void Projectile::OnStart() {
  lastPosition = Owner()->Position().xy();
}

void Projectile::OnUpdate() {
  CastTravelledPath();
}

void Projectile::OnLateUpdate() {
  // Has to come after the cast; moved forward any earlier, it would leave a path of zero length.
  lastPosition = Owner()->Position().xy();
}

void Projectile::CastTravelledPath() {
  const engine::Vec2 here = Owner()->Position().xy();
  const engine::Vec2 d = here - lastPosition;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A shot that has not moved has no direction to normalise. The negated test also returns when
  // len is not a number.
  if (!(len > 0)) return;
  engine::physics::RaycastAll(lastPosition, {d.x / len, d.y / len}, len, LayerCollision, hits_);
  if (!hits_.empty()) ContactTarget(hits_);
}

void Projectile::ContactTarget(const std::vector<engine::RaycastHit2D>& hits) {
  for (const engine::RaycastHit2D& hit : hits) {
    // A target removed by an earlier hit of this frame is absent.
    if (!hit.collider || hit.collider->IsRemoved()) continue;
    engine::SceneObject* obj = hit.collider->Owner();
    if (!obj || obj->IsRemoved()) continue;
    auto* shot = obj->GetComponent<Projectile>();
    // The shot's own collider matches here as well, as do two shots that both have no owner.
    if (shot && shot->ownerObject.Get() == ownerObject.Get()) {
      OnCollideOwner();
      continue;
    }
    auto* target = obj->GetComponent<ICanTakeDamage>();
    // A shot of another owner goes to OnCollideOther even if it can take damage.
    if (!target || shot)
      OnCollideOther(hit);
    else
      OnCollideTakeDamage(hit, *target);
  }
}

void Projectile::Initialize(engine::SceneObject* owner, engine::Vec2 direction,
                            engine::Vec2 initialVelocity, bool /*powerBullet*/, bool _isUseRadar,
                            int damage, float /*speed*/) {
  // Zero is stored and -1 is not: after a 0 the shot's own damage applies, after a -1 the earlier
  // NewDamage stays.
  if (damage >= 0) NewDamage = static_cast<float>(damage);
  Owner()->SetRight({direction.x, direction.y, 0});
  ownerObject = owner;
  // The delayed call goes by name, so the string has to match the one registered in Describe.
  if (_isUseRadar) Invoke("SetUseRadarDelay", 0.3f);
  Direction = direction;
  InitialVelocity = initialVelocity;
  OnInitialized();
}

void Projectile::Initialize(engine::SceneObject* owner, engine::Vec2 direction,
                            engine::Vec2 initialVelocity, bool isExplosion,
                            bool /*canGoBackToOwner*/, float _newDamage) {
  Owner()->SetRight({direction.x, direction.y, 0});
  ownerObject = owner;
  Direction = direction;
  InitialVelocity = initialVelocity;
  NewDamage = _newDamage;
  Explosion = isExplosion;
  OnInitialized();
}

void Projectile::Describe() {
  engine::Register<Projectile>("Projectile")
      .Base<engine::Component>()
      .Field("Speed", &Projectile::Speed)
      .Field("LayerCollision", &Projectile::LayerCollision)
      .Field("Owner", &Projectile::ownerObject)
      .Field("Direction", &Projectile::Direction)
      .Field("InitialVelocity", &Projectile::InitialVelocity)
      .Field("NewDamage", &Projectile::NewDamage)
      .Field("Explosion", &Projectile::Explosion)
      .Method("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
}

}  // namespace game
