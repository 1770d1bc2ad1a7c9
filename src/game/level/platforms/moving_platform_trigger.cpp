/*
 * Runs a lift between two points, driven by a few flags. Trigger events set isDetectPlayer,
 * OnUpdate turns that into Move, a return trip or Stop, and OnLateUpdate records where the lift
 * ended the frame so the next update can measure its displacement. A run that has begun goes on to
 * point2 even if the player leaves on the way.
 */
#include "game/level/platforms/moving_platform_trigger.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

using engine::Vec3;

void MovingPlatformTrigger::Describe() {
  using T = MovingPlatformTrigger;
  engine::Register<T>("MovingPlatformTrigger")
      .Base<engine::Component>()
      .Field("moveWhenLedge", &T::moveWhenLedge)
      .Field("moveWhenClimbVine", &T::moveWhenClimbVine)
      .Field("moveWhenStandOn", &T::moveWhenStandOn)
      .Field("speedForward", &T::speedForward)
      .Field("speedBackward", &T::speedBackward)
      .Field("movingObj", &T::movingObj)
      .Field("point1", &T::point1)
      .Field("point2", &T::point2)
      .Field("nextPoint", &T::nextPoint)
      .Field("clickSound", &T::clickSound)
      .Field("movingSound", &T::movingSound)
      .Field("chainAnim", &T::chainAnim)
      .Field("platformAnim", &T::platformAnim)
      .Field("isLoop", &T::isLoop)
      .Method("Move", &T::Move)
      .Method("Stop", &T::Stop)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void MovingPlatformTrigger::OnStart() {
  engine::SceneObject* obj = movingObj.Get();
  if (obj && point1.Get()) obj->SetPosition(point1->Position());
  auto* src = Owner()->AddComponent<engine::AudioSource>();
  src->clip = movingSound;
  src->loop = true;
  src->pitch = 1;
  src->volume = 0;
  // The loop plays from the start at volume 0; running and stopping only change the volume, so the
  // clip is never restarted.
  src->Play();
  movingSoundSrc = src;
  if (obj) lastPos = obj->Position();
}

// Heads for point2 from wherever the lift is. Clearing isFinishWay keeps an earlier arrival from
// turning the new run back at once.
void MovingPlatformTrigger::Move() {
  isMoving = true;
  isFinishWay = false;
  isMoveFoward = true;
}

void MovingPlatformTrigger::Stop() {
  isMoving = false;
  if (engine::AudioSource* src = movingSoundSrc.Get()) src->volume = 0;
}

void MovingPlatformTrigger::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

void MovingPlatformTrigger::OnUpdate() {
  if (isStop) return;
  if (engine::Animator* chain = chainAnim.Get()) chain->SetEnabled(isMoving);
  if (engine::Animator* a = platformAnim.Get()) a->SetBool(isWorkingId_.Of(*a)[0], isMoving);
  engine::SceneObject* obj = movingObj.Get();
  engine::SceneObject* p1 = point1.Get();
  engine::SceneObject* p2 = point2.Get();
  Player* player = level::CurrentPlayer();
  const float dt = engine::time::Delta();
  if (isMoving) {
    if (!obj || !p1 || !p2) return;
    const Vec3 target = isMoveFoward ? p2->Position() : p1->Position();
    // At speedForward 9 and a frame of 1/60 s the step is 0.15 units; the return at 3 takes 0.05.
    const float step = (isMoveFoward ? speedForward : speedBackward) * dt;
    obj->SetPosition(engine::mathf::MoveTowards(obj->Position(), target, step));
    // A player inside the trigger but not grounded gets the lift's displacement since lastPos,
    // plus up to 3 units per second of vertical input at input.y = 1.
    if (player && isDetectPlayer && !player->isGrounded()) {
      engine::SceneObject* po = player->Owner();
      po->SetPosition(po->Position() + (obj->Position() - lastPos) +
                      Vec3{0, player->input.y * dt * 3, 0});
    }
    if (engine::AudioSource* src = movingSoundSrc.Get())
      src->volume = GlobalValue::isSound ? 1.0f : 0.0f;
    // Squared distance, so the tolerance is 1e-5 units. Without isLoop the lift stays at point2,
    // still flagged as moving, until the player leaves.
    if (isMoveFoward && (obj->Position() - p2->Position()).SqrLength() < 1e-10f) {
      if (isLoop)
        isMoveFoward = false;
      else
        isFinishWay = true;
    }
    // Back at point1, it sets off again if the player is still in the trigger.
    if (!isMoveFoward && (obj->Position() - p1->Position()).SqrLength() < 1e-10f) {
      if (isDetectPlayer)
        Move();
      else
        Stop();
    }
  } else if (player && isDetectPlayer && player->isGrounded() &&
             player->Owner()->Position().y > Owner()->Position().y) {
    Move();
  }
  // Sends a lift waiting at point2 home once the trigger is empty.
  if (isFinishWay && isMoveFoward && !isDetectPlayer) {
    isMoveFoward = false;
    isMoving = true;
  }
}

void MovingPlatformTrigger::OnLateUpdate() {
  if (engine::SceneObject* obj = movingObj.Get()) lastPos = obj->Position();
}

void MovingPlatformTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner() == level::CurrentPlayerObject()) isDetectPlayer = true;
}

void MovingPlatformTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.Owner() == level::CurrentPlayerObject()) isDetectPlayer = false;
}

}  // namespace game
