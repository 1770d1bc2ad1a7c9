/*
 * Spawns a copy of the grenade template, hands it its blast values and pushes its rigid body along
 * the throw angle. Throw stamps lastThrow and AllowAction reads it; Throw does not test the rate
 * itself, so a caller has to ask AllowAction first.
 */
#include "game/player/attacks/grenade_attack.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/player/attacks/grenade.h"

namespace game {

bool GrenadeAttack::AllowAction() const {
  return _Grenade && engine::time::Now() - lastThrow > throwRate;
}

void GrenadeAttack::Throw(bool isFacingRight) {
  engine::SceneObject* tpl = _Grenade.Get();
  if (!tpl) return;
  // Stamped only once a template is known to exist, so a throw without one does not start the
  // throwRate wait.
  lastThrow = static_cast<float>(engine::time::Now());
  engine::SceneObject* from = throwPosition.Get();
  if (!from) from = Owner();
  // Mirrors the throw about the vertical: 60 stays 60 to the right and becomes 120 to the left, so
  // the cosine goes from 0.5 to -0.5 while the sine stays the same.
  const float angle = isFacingRight ? angleThrow : 180 - angleThrow;
  engine::Vec3 at = from->Position();
  at.z = 0;
  engine::SceneObject* g =
      engine::Engine::Get().Instantiate(*tpl, at, engine::Quat::Euler(0, 0, angle));
  if (auto* grenade = g->GetComponent<Grenade>()) grenade->Init(0, makeDamage, radius, false);
  if (auto* body = g->GetComponent<engine::Rigidbody>()) {
    const float rad = angle * 3.14159265f / 180.0f;
    const engine::Vec2 dir{std::cos(rad), std::sin(rad)};
    body->AddForce({dir.x * throwForce, dir.y * throwForce});
    // The sign follows dir.x, so the spin mirrors with the throw: with addTorque 100 it is -50 at
    // 60 degrees and 50 at 120.
    body->AddTorque(-addTorque * dir.x);
  }
}

void GrenadeAttack::Describe() {
  engine::Register<GrenadeAttack>("GrenadeAttack")
      .Base<engine::Component>()
      .Field("throwPosition", &GrenadeAttack::throwPosition)
      .Field("_Grenade", &GrenadeAttack::_Grenade)
      .Field("angleThrow", &GrenadeAttack::angleThrow)
      .Field("throwForce", &GrenadeAttack::throwForce)
      .Field("addTorque", &GrenadeAttack::addTorque)
      .Field("throwRate", &GrenadeAttack::throwRate)
      .Field("makeDamage", &GrenadeAttack::makeDamage)
      .Field("radius", &GrenadeAttack::radius);
}

}  // namespace game
