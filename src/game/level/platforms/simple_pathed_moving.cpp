/*
 * Carries an object along a path, one displacement per late update. OnStart launches a routine
 * that waits out the manual hold and the start delay, then builds the world path from the owner's
 * position at that moment; until isPlaying is set, OnLateUpdate does nothing. From then on it asks
 * CalculatePlatformMovement for the offset to the next position and applies it. The way point
 * index, the percentage and nextMoveTime carry the progress from one frame to the next.
 */
#include "game/level/platforms/simple_pathed_moving.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"
#include "game/level/platforms/path_step.h"

namespace game {

void SimplePathedMoving::Describe() {
  using T = SimplePathedMoving;
  engine::Register<T>("SimplePathedMoving")
      .Base<engine::Component>()
      .Field("use", &T::use)
      .Field("manualControl", &T::manualControl)
      .Field("delayOnStart", &T::delayOnStart)
      .Field("soundWhenMoveNextTarget", &T::soundWhenMoveNextTarget)
      .Field("playSoundWhenPlayerInRange", &T::playSoundWhenPlayerInRange)
      .Field("localWaypoints", &T::localWaypoints)
      .Field("speed", &T::speed)
      .Field("cyclic", &T::cyclic)
      .Field("loop", &T::loop)
      .Field("waitTime", &T::waitTime)
      .Field("easeAmount", &T::easeAmount)
      .Method("Play", &T::Play);
}

void SimplePathedMoving::Init(float delay, float newSpeed, const std::vector<engine::Vec3>& points,
                              bool newLoop) {
  delayOnStart = delay;
  speed = newSpeed;
  localWaypoints = points;
  loop = newLoop;
}

void SimplePathedMoving::OnStart() {
  if (!use) {
    Owner()->RemoveComponent(this);
    return;
  }
  StartRoutine(StartCo());
}

engine::Routine SimplePathedMoving::StartCo() {
  // The hold is waited out on a working copy that Play() clears, so the manualControl setting
  // itself keeps its value.
  _manualControl = manualControl;
  while (_manualControl) co_await engine::WaitForSeconds(0.1f);
  if (delayOnStart > 0) co_await engine::WaitForSeconds(delayOnStart);
  // Fewer than two points give no segment to travel, so isPlaying stays false and the object is
  // left where it is.
  if (localWaypoints.size() < 2) co_return;
  isPlaying = true;
  BuildGlobalWaypoints(localWaypoints, Owner()->Position(), globalWaypoints);
}

engine::Vec3 SimplePathedMoving::CalculatePlatformMovement() {
  const engine::Vec3 pos = Owner()->Position();
  if (static_cast<double>(nextMoveTime) > engine::time::Now() || globalWaypoints.empty()) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  PathAdvance step = AdvancePath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, speed,
                                 easeAmount, engine::time::Delta());
  if (step.arrived) {
    if (engine::SceneObject* p = level::CurrentPlayerObject();
        p && engine::Distance(p->Position().xy(), pos.xy()) < playSoundWhenPlayerInRange)
      level::PlaySfx(soundWhenMoveNextTarget);
    // On an open path of 3 points, index 2 is the end: the list is reversed and the index restarts
    // at 0, so the point just reached becomes the start of the way back.
    if (!cyclic && fromWaypointIndex >= n - 1) {
      if (!loop) Owner()->RemoveComponent(this);
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
  }
  return step.target - pos;
}

void SimplePathedMoving::OnLateUpdate() {
  if (!isPlaying) return;
  // The step is a world displacement; moving in own axes matches it for unturned movers.
  const engine::Vec3 d = CalculatePlatformMovement();
  Owner()->Translate(Owner()->InverseTransformDirection(d), engine::Space::Self);
}

}  // namespace game
