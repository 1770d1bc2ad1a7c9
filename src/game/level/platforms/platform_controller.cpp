/*
 * Moves a platform along its way points, or onto a follow target, together with its passengers.
 * OnStart fixes the world path, and OnLateUpdate then asks CalculatePlatformMovement for the
 * frame's displacement and gives it to the passenger functions and to the owner. isPlaying, isStop
 * and allowMoving are independent gates: Play, the stop listener calls and other components set
 * them, and all three must agree before anything moves.
 */
#include "game/level/platforms/platform_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/level/platforms/path_step.h"

namespace game {

void PlatformController::Describe() {
  engine::Register<PlatformController>("PlatformController")
      .Base<RaycastController>()
      .Field("auto", &PlatformController::auto_)
      .Field("moveWhenPlayer", &PlatformController::moveWhenPlayer)
      .Field("passengerMask", &PlatformController::passengerMask)
      .Field("isStanding", &PlatformController::isStanding)
      .Field("localWaypoints", &PlatformController::localWaypoints)
      .Field("speed", &PlatformController::speed)
      .Field("cyclic", &PlatformController::cyclic)
      .Field("waitTime", &PlatformController::waitTime)
      .Field("easeAmount", &PlatformController::easeAmount)
      .Field("isLoop", &PlatformController::isLoop)
      .Field("soundEndPoint", &PlatformController::soundEndPoint)
      .Field("fromWaypointIndex", &PlatformController::fromWaypointIndex)
      .Field("percentBetweenWaypoints", &PlatformController::percentBetweenWaypoints)
      .Field("nextMoveTime", &PlatformController::nextMoveTime)
      .Field("followTarget", &PlatformController::followTarget)
      .Field("allowMoving", &PlatformController::allowMoving)
      .Field("isPlaying", &PlatformController::isPlaying)
      .Field("ASource", &PlatformController::ASource)
      .Field("isStop", &PlatformController::isStop)
      .Method("Play", &PlatformController::Play)
      .Method("IOnStopMovingOn", &PlatformController::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &PlatformController::IOnStopMovingOff);
}

void PlatformController::OnStart() {
  RaycastController::OnStart();
  // The path is fixed in world space here; moving the platform later does not shift it.
  BuildGlobalWaypoints(localWaypoints, Owner()->Position(), globalWaypoints);
  if (auto_) isPlaying = true;
}

void PlatformController::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

engine::Vec3 PlatformController::CalculatePlatformMovement() {
  const engine::Vec3 pos = Owner()->Position();
  // A follow target overrides the path, its wait time included.
  if (engine::SceneObject* t = followTarget.Get()) return t->Position() - pos;
  if (static_cast<double>(nextMoveTime) > engine::time::Now() || globalWaypoints.empty()) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  PathAdvance step = AdvancePath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, speed,
                                 easeAmount, engine::time::Delta());
  if (step.arrived) {
    // With 3 points the second arrival leaves the index at 2, which ends the path. A cyclic
    // platform skips this and goes on from point 2 back to point 0.
    if (!cyclic && fromWaypointIndex >= n - 1) {
      if (!isLoop) SetEnabled(false);  // stays on the last point; the rest still runs
      if (engine::AudioSource* src = ASource.Get()) {
        src->clip = soundEndPoint;
        src->volume = GlobalValue::isSound ? 1.0f : 0.0f;
        src->Play();
      }
      fromWaypointIndex = 0;
      // Points A, B, C become C, B, A, so index 0 is again the point where the platform stands and
      // the next leg leads back.
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
  }
  // Measured from the actual position rather than the previous target, so an outside displacement
  // is made up for in the next step along the path.
  return step.target - pos;
}

void PlatformController::OnLateUpdate() {
  if (!isPlaying || isStop || !allowMoving) return;
  // The passenger rays start from these origins, so they have to match the position before this
  // frame's move.
  UpdateRaycastOrigins();
  const engine::Vec3 d = CalculatePlatformMovement();
  isStanding = CalculatePassengerMovement(*this, passengerMask, d, passengerMovement);
  // Passengers in the way leave first, so that the platform does not run into them; riders of a
  // sinking or sideways platform follow after the Translate.
  MovePassengers(passengerMovement, passengerDictionary, true);
  if (!moveWhenPlayer || isStanding) Owner()->Translate(d, engine::Space::World);
  MovePassengers(passengerMovement, passengerDictionary, false);
  _tempVelocity = {d.x, d.y};
}

}  // namespace game
