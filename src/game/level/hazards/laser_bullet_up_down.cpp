/*
 * Flies a shot in two phases chosen by two flags: moveToTarget leads it to a given object, then
 * allowPlaying sends it off on a fixed slant. MoveToFirstTarget stores the side and starts
 * ApproachCo, whose delay ends the first phase and sets the direction of the second. OnUpdate does
 * the moving and counts the lifetime.
 */
#include "game/level/hazards/laser_bullet_up_down.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "game/core/game_manager.h"
#include "game/level/level_helpers.h"

namespace game {

void LaserBulletUpDown::Describe() {
  using T = LaserBulletUpDown;
  engine::Register<T>("LaserBulletUpDown")
      .Base<engine::Component>()
      .Field("speedMin", &T::speedMin)
      .Field("speedMax", &T::speedMax)
      .Field("timeToLive", &T::timeToLive)
      .Field("ExplosionFx", &T::ExplosionFx)
      .Field("directAttack", &T::directAttack)
      .Field("moveDownAngle", &T::moveDownAngle)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void LaserBulletUpDown::OnStart() {
  player = level::CurrentPlayerObject();
  speed = engine::random::Range(speedMin, speedMax);
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

void LaserBulletUpDown::MoveToFirstTarget(engine::SceneObject* pos, float delayAttack,
                                          engine::Vec2 dirAttack) {
  directAttack = dirAttack;
  StartApproach(pos, delayAttack);
}

void LaserBulletUpDown::StartApproach(engine::SceneObject* pos, float delayAttack) {
  StartRoutine(ApproachCo(delayAttack));
  target = pos;
  moveToTarget = true;
}

engine::Routine LaserBulletUpDown::ApproachCo(float delayAttack) {
  moveToTarget = true;
  // The delay runs from the start of the approach, so the flight to the target is part of it.
  co_await engine::WaitForSeconds(delayAttack);
  allowPlaying = true;
  moveToTarget = false;
  const float side = directAttack.x > 0 ? 0.0f : 180.0f;
  // The signs of directAttack pick the quarter. With moveDownAngle -20, (1, -1) gives -20 degrees,
  // a direction of about (0.94, -0.34), right and down; (-1, -1) gives -160 degrees, about (-0.94,
  // -0.34), left and down.
  const float a =
      (directAttack.y > 0 ? 1.0f : -1.0f) * std::fabs(moveDownAngle + side) * engine::kDeg2Rad;
  direction = {std::cos(a), std::sin(a)};
}

void LaserBulletUpDown::OnUpdate() {
  // Returning before the timer means that stopped time does not count toward timeToLive.
  if (isStop) return;
  const float dt = engine::time::Delta();
  if (allowPlaying) {
    Owner()->Translate(engine::Vec3{direction * speed * dt, 0}, engine::Space::Self);
  } else if (moveToTarget) {
    if (engine::SceneObject* t = target.Get()) {
      // The approach is twice as fast as the attack: a speed of 2.5 gives 5 units per second.
      // MoveTowards does not pass the target, so the shot rests there until the delay ends.
      engine::Vec3 p =
          engine::mathf::MoveTowards(Owner()->Position(), t->Position(), 2 * speed * dt);
      p.z = 0;
      Owner()->SetPosition(p);
    }
  }
  timeCouint += dt;
  // The approach counts too, so a long delay leaves less time for the attack.
  if (timeCouint > timeToLive) engine::Remove(Owner());
}

void LaserBulletUpDown::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  engine::Remove(Owner());
}

void LaserBulletUpDown::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  // The animator is optional; a shot without one is still halted by isStop.
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(false);
  isStop = true;
}

void LaserBulletUpDown::IOnStopMovingOff() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(true);
  isStop = false;
}

}  // namespace game
