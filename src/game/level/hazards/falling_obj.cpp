/*
 * Returns a physics body to its starting place on respawn and holds it during stop-time. OnStart
 * has to run first, because it stores the position and the body that the listener methods use.
 */
#include "game/level/hazards/falling_obj.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

namespace game {

void FallingObj::Describe() {
  engine::Register<FallingObj>("FallingObj")
      .Base<engine::Component>()
      .Method("IOnRespawn", &FallingObj::IOnRespawn);
}

void FallingObj::OnStart() {
  originalPos = Owner()->Position().xy();
  rig = GetComponent<engine::Rigidbody>();
}

void FallingObj::IOnRespawn() {
  engine::Rigidbody* r = rig.Get();
  if (r) r->SetVelocity({0, 0});
  Owner()->SetPositionAndRotation({originalPos, 0}, engine::Quat{});
  if (!r) return;
  // Freezing and thawing the rotation drops any spin it had.
  r->SetFreezeRotation(true);
  r->SetFreezeRotation(false);
  // Kinematic bodies ignore gravity, so the object stays at its start until something makes it
  // dynamic again.
  r->SetBodyType(engine::BodyType::Kinematic);
}

void FallingObj::IOnStopMovingOn() {
  engine::Rigidbody* r = rig.Get();
  if (!r) return;
  r->SetBodyType(engine::BodyType::Kinematic);
  // The speed has to be read before the next line clears it; isFalling later lets IOnStopMovingOff
  // make the body dynamic.
  if (std::fabs(r->Velocity().y) > 0) isFalling = true;
  r->SetVelocity({0, 0});
}

void FallingObj::IOnStopMovingOff() {
  if (engine::Rigidbody* r = rig.Get(); r && isFalling) r->SetBodyType(engine::BodyType::Dynamic);
}

}  // namespace game
