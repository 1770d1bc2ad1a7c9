/*
 * Drives an object along way points in the fixed update, from the moment OnStart has built the
 * world path. Unless isStop is set or allowMoving is off, each step applies the displacement that
 * CalculatePlatformMovement returns. The two stop calls only switch isStop, so the index and
 * percentage survive a stop and the mover goes on from the same place.
 */
#include "game/level/platforms/simple_pathed_moving_n.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/platforms/path_step.h"

namespace game {

void SimplePathedMovingN::Describe() {
  using T = SimplePathedMovingN;
  engine::Register<T>("SimplePathedMovingN")
      .Base<engine::Component>()
      .Field("isLoop", &T::isLoop)
      .Field("localWaypoints", &T::localWaypoints)
      .Field("speed", &T::speed)
      .Field("cyclic", &T::cyclic)
      .Field("waitTime", &T::waitTime)
      .Field("easeAmount", &T::easeAmount)
      .Field("allowMoving", &T::allowMoving)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void SimplePathedMovingN::OnStart() {
  BuildGlobalWaypoints(localWaypoints, Owner()->Position(), globalWaypoints);
}

void SimplePathedMovingN::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

engine::Vec3 SimplePathedMovingN::CalculatePlatformMovement() {
  const engine::Vec3 pos = Owner()->Position();
  if (static_cast<double>(nextMoveTime) > engine::time::Now() || globalWaypoints.empty()) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  PathAdvance step = AdvancePath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, speed,
                                 easeAmount, engine::time::Delta());
  if (step.arrived) {
    // This test has to come before the reversal below, which puts the index back to 0 and so hides
    // that the end was reached.
    if (fromWaypointIndex >= n - 1) {
      finishWay = true;
      if (!isLoop) SetEnabled(false);
    }
    if (!cyclic && fromWaypointIndex >= n - 1) {
      // With 4 points, index 3 is the end; after the reversal that same point is number 0, so the
      // way back starts where the object stands.
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
  }
  return step.target - pos;
}

void SimplePathedMovingN::OnFixedUpdate() {
  if (isStop || !allowMoving) return;
  const engine::Vec3 d = CalculatePlatformMovement();
  Owner()->Translate(Owner()->InverseTransformDirection(d), engine::Space::Self);
}

}  // namespace game
