/*
 * Throws a grenade by giving a fresh copy of the template a force and a spin. AllowAction and
 * CheckPlayer answer whether a throw may start, Action stamps lastShoot, and Throw does the launch
 * without touching the cooldown. With an empty _Grenade both Action and Throw do nothing.
 */
#include "game/enemies/smart/enemy_throw_attack.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/enemies/fight_services.h"
#include "game/player/attacks/grenade.h"

namespace game {

using engine::Vec2;

// Only reads the clock, so asking twice changes nothing; the wait restarts in Action.
bool EnemyThrowAttack::AllowAction() const {
  return engine::time::Now() - lastShoot > throwRate;
}

void EnemyThrowAttack::Action() {
  if (_Grenade) lastShoot = static_cast<float>(engine::time::Now());
}

bool EnemyThrowAttack::CheckPlayer() {
  if (throwAction == ThrowAction::ThrowAuto) return true;
  engine::SceneObject* at = checkPoint.Get() ? checkPoint.Get() : Owner();
  // A cast with no direction and no distance tests just the circle at its start, so this is an
  // overlap test around checkPoint, or around the enemy itself when that is empty.
  return static_cast<bool>(engine::physics::CircleCast(at->Position().xy(), radiusDetectPlayer,
                                                       Vec2{0, 0}, 0, targetPlayer));
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
  engine::SceneObject* tpl = _Grenade.Get();
  if (!tpl) return;
  engine::SceneObject* from = throwPosition.Get() ? throwPosition.Get() : Owner();
  engine::SceneObject* g =
      engine::Engine::Get().Instantiate(*tpl, from->Position(), engine::Quat::Identity());
  if (!g) return;
  if (Grenade* grenade = g->GetComponent<Grenade>())
    grenade->Init(delayWhenContactGround, makeDamage, radius, false);
  const float angle = isFacingRight ? angleThrow : 135.0f;
  g->SetRotation(engine::Quat::Euler(0, 0, angle));
  // Facing right at the default 60 degrees gives dir (0.5, 0.87), so a force of (150, 260) and a
  // torque of 50. Facing left gives (-0.71, 0.71), so (-212, 212) and -71: the spin reverses with
  // the direction.
  const float rad = angle * 3.14159265f / 180.0f;
  const Vec2 dir{std::cos(rad), std::sin(rad)};
  if (engine::Rigidbody* body = g->GetComponent<engine::Rigidbody>()) {
    body->AddForce(dir * throwForce);
    body->AddTorque(addTorque * dir.x);
  }
  // Reached only once a grenade exists, so a throw that failed shows no effect.
  if (engine::SceneObject* fx = fireFX.Get()) fight::TakeCopy(fx, from->Position().xy());
}

void EnemyThrowAttack::Describe() {
  engine::RegisterEnum<ThrowAction>("ThrowAction", {{"WaitPlayerInRange", 0}, {"ThrowAuto", 1}});
  engine::Register<EnemyThrowAttack>("EnemyThrowAttack")
      .Base<engine::Component>()
      .Field("throwAction", &EnemyThrowAttack::throwAction)
      .Field("angleThrow", &EnemyThrowAttack::angleThrow)
      .Field("throwForce", &EnemyThrowAttack::throwForce)
      .Field("addTorque", &EnemyThrowAttack::addTorque)
      .Field("throwRate", &EnemyThrowAttack::throwRate)
      .Field("throwPosition", &EnemyThrowAttack::throwPosition)
      .Field("_Grenade", &EnemyThrowAttack::_Grenade)
      .Field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround)
      .Field("makeDamage", &EnemyThrowAttack::makeDamage)
      .Field("radius", &EnemyThrowAttack::radius)
      .Field("soundAttack", &EnemyThrowAttack::soundAttack)
      .Field("fireFX", &EnemyThrowAttack::fireFX)
      .Field("targetPlayer", &EnemyThrowAttack::targetPlayer)
      .Field("checkPoint", &EnemyThrowAttack::checkPoint)
      .Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer);
}

}  // namespace game
