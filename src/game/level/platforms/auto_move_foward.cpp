/*
 * Moves an object along its local x axis until its time runs out. OnStart makes the body kinematic
 * and signs up with the game manager, whose stop callbacks set isStop and switch the animator.
 * While isStop is set, OnUpdate does nothing.
 */
#include "game/level/platforms/auto_move_foward.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "game/core/game_manager.h"

namespace game {

void AutoMoveFoward::Describe() {
  using T = AutoMoveFoward;
  engine::Register<T>("AutoMoveFoward")
      .Base<engine::Component>()
      .Field("speed", &T::speed)
      .Field("timeToLive", &T::timeToLive)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void AutoMoveFoward::OnStart() {
  if (!rig.Get()) rig = GetComponent<engine::Rigidbody>();
  // A kinematic body is not pulled by gravity, so the path stays straight.
  if (engine::Rigidbody* r = rig.Get()) r->SetBodyType(engine::BodyType::Kinematic);
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

void AutoMoveFoward::OnUpdate() {
  if (isStop) return;
  const float dt = engine::time::Delta();
  // Space::Self makes the object's rotation choose the heading; a negative speed flies backwards.
  Owner()->Translate({speed * dt, 0, 0}, engine::Space::Self);
  if (engine::Rigidbody* r = rig.Get()) r->SetVelocity(Owner()->Right().xy() * speed * dt);
  // Time spent stopped is not counted, so a pause does not shorten the flight: speed 1 and
  // timeToLive 5 give about 5 units either way.
  timeCouint += dt;
  if (timeCouint > timeToLive) engine::Remove(Owner());
}

void AutoMoveFoward::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(false);
  isStop = true;
}

void AutoMoveFoward::IOnStopMovingOff() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(true);
  isStop = false;
}

}  // namespace game
