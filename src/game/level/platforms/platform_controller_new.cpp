/*
 * Drives a passenger platform whose displacement comes from one of three sources, in this order: a
 * fall at the path's end, a constant drift, or the way points and follow target. OnStart builds
 * the path and schedules Play, which clears isStop after the delay. Each OnLateUpdate works out
 * the displacement, uses it to look for passengers, and only then decides whether the platform may
 * move, because two of the moving types depend on somebody being found. If it may not, the leg's
 * progress is put back. Turning comes last and uses the indices left by the path step.
 */
#include "game/level/platforms/platform_controller_new.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/level/level_helpers.h"
#include "game/level/platforms/path_step.h"

namespace game {

using engine::Vec3;

void PlatformControllerNEW::Describe() {
  // Names and numbers repeat the enum declarations by hand, so a change to one has to be made in
  // the other.
  engine::RegisterEnum<MovingType>(
      "MovingType", {{"AutoMove", 0}, {"PlayerStandOn", 1}, {"PlayerFirstStandOn", 2}});
  engine::RegisterEnum<LoopType>(
      "LoopType", {{"Reverse", 0}, {"Cyclic", 1}, {"BackToStartPoint", 2}, {"NoLoop", 3}});
  using P = PlatformControllerNEW;
  engine::Register<P>("PlatformControllerNEW")
      .Base<RaycastController>()
      .Field("forceMovingDirection", &P::forceMovingDirection)
      .Field("movingType", &P::movingType)
      .Field("loopType", &P::loopType)
      .Field("fallingWhenNoLoop", &P::fallingWhenNoLoop)
      .Field("fallingSpeed", &P::fallingSpeed)
      .Field("lookAtNextPoint", &P::lookAtNextPoint)
      .Field("lookAtOffset", &P::lookAtOffset)
      .Field("speedLook", &P::speedLook)
      .Field("followTarget", &P::followTarget)
      .Field("delayStart", &P::delayStart)
      .Field("passengerMask", &P::passengerMask)
      .Field("workingFX", &P::workingFX)
      .Field("Paths", &P::Paths)
      .Field("objectLocalWaypoints", &P::objectLocalWaypoints)
      .Field("localWaypoints", &P::localWaypoints)
      .Field("speed", &P::speed)
      .Field("waitTime", &P::waitTime)
      .Field("easeAmount", &P::easeAmount)
      .Field("soundEndPoint", &P::soundEndPoint)
      .Field("ASource", &P::ASource)
      .Field("drawLine", &P::drawLine)
      .Field("lineWidth", &P::lineWidth)
      .Field("offsetLineZ", &P::offsetLineZ)
      .Field("isStop", &P::isStop)
      .Field("isManualControl", &P::isManualControl)
      .Method("Play", &P::Play)
      .Method("AllowLookAgain", &P::AllowLookAgain)
      .Method("IOnStopMovingOn", &P::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &P::IOnStopMovingOff);
}

void PlatformControllerNEW::OnStart() {
  CalculateRaySpacing();
  allowMoving = true;
  if (engine::SceneObject* paths = Paths.Get()) {
    // Active children of Paths replace any authored object list; inactive ones are left out.
    objectLocalWaypoints.clear();
    for (engine::SceneObject* c : paths->Children())
      if (c->ActiveInHierarchy()) objectLocalWaypoints.emplace_back(c);
  }
  // With fewer than two objects the authored localWaypoints stay in use.
  if (objectLocalWaypoints.size() >= 2) {
    localWaypoints.clear();
    for (const engine::ObjectRef& r : objectLocalWaypoints)
      if (engine::SceneObject* o = r.Get()) localWaypoints.push_back(o->LocalPosition());
  }
  // Local positions are offset by the platform's own position: a point at (2, 0, 0) and a platform
  // at (5, 1, 0) give (7, 1, 0).
  BuildGlobalWaypoints(localWaypoints, Owner()->Position(), globalWaypoints);
  if (!globalWaypoints.empty()) {
    firstPoint = globalWaypoints.front();
    lastPoint = globalWaypoints.back();
  }
  lineRen = GetComponent<engine::LineRenderer>();
  // isStop is true by default, so the platform normally stands still until this call. The string
  // has to stay in step with the method name registered in Describe.
  Invoke("Play", delayStart);
}

void PlatformControllerNEW::Play() {
  // Under manual control the delayed call does nothing, and the start is left to IOnStopMovingOff
  // or a direct write to isStop.
  if (isManualControl) return;
  isStop = false;
  // The wait also precedes the first leg: delayStart 1 and waitTime 1 make the platform leave
  // after about 2 seconds.
  nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
}

void PlatformControllerNEW::InitNew(engine::Vec2 forceDirection, float newSpeed) {
  forceMovingDirection = forceDirection;
  speed = newSpeed;
}

// Advances the leg state as well as returning a displacement, so a second call in a frame would
// advance the path twice.
Vec3 PlatformControllerNEW::CalculatePlatformMovement() {
  const Vec3 pos = Owner()->Position();
  if (engine::SceneObject* t = followTarget.Get()) return t->Position() - pos;
  if (static_cast<double>(nextMoveTime) > engine::time::Now() || globalWaypoints.empty()) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  PathAdvance step = AdvancePath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, speed,
                                 easeAmount, engine::time::Delta());
  toWaypointIndex = step.toIndex;
  if (!step.arrived) return step.target - pos;
  switch (loopType) {
    case LoopType::Reverse:
      if (fromWaypointIndex >= n - 1) {
        if (engine::AudioSource* src = ASource.Get()) {
          src->clip = soundEndPoint;
          src->volume = GlobalValue::isSound ? 1.0f : 0.0f;
          src->Play();
        }
        // The list is turned round and restarted from 0, which is the point just reached.
        // isReverseMoving records the direction for Look, which pauses for 0.1 seconds at the
        // turn.
        fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        isReverseMoving = !isReverseMoving;
        lookTempStop = true;
        Invoke("AllowLookAgain", 0.1f);
      }
      break;
    case LoopType::Cyclic:
      // Needs no work: after the last leg the index equals n, and AdvancePath wraps it to 0 on its
      // next call.
      break;
    case LoopType::BackToStartPoint:
      Owner()->SetPosition(globalWaypoints.front());
      fromWaypointIndex = 0;
      // The jump is made by SetPosition, so a zero displacement keeps passengers from being
      // carried along. Returning here also skips the wait set below.
      return {};
    case LoopType::NoLoop:
      if (fromWaypointIndex >= n - 1) {
        isFinishedWays = true;
        if (engine::SceneObject* fx = workingFX.Get(); fx && fallingWhenNoLoop)
          fx->SetActive(false);
        if (engine::LineRenderer* line = lineRen.Get()) line->SetEnabled(false);
        if (fallingWhenNoLoop) {
          // From the next frame OnLateUpdate takes the falling branch and no longer asks for path
          // steps; the object is removed after 3 seconds.
          isFallingDown = true;
          engine::Remove(Owner(), 3);
        } else {
          // The current OnLateUpdate still finishes, so the step returned below can bring the
          // platform onto the last point.
          SetEnabled(false);
        }
      }
      break;
  }
  nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
  return step.target - pos;
}

void PlatformControllerNEW::OnLateUpdate() {
  if (!allowMoving) return;
  UpdateRaycastOrigins();
  // Saved before the path step, which advances the progress even if the platform turns out not to
  // move.
  oldPercent = percentBetweenWaypoints;
  const float dt = engine::time::Delta();
  Vec3 d;
  if (isFallingDown) {
    // Approaches fallingSpeed gradually: from 0 towards 6 with dt 0.02, the first frame gives 6 *
    // 0.06 = 0.36. The min stops a long frame from overshooting.
    _fallingSpeed += (fallingSpeed - _fallingSpeed) * std::min(1.0f, 3 * dt);
    d = {0, -_fallingSpeed * dt, 0};
  } else if (forceMovingDirection.SqrLength() >= 1e-10f) {
    // The direction is not normalised, so its length scales the speed: (2, 0) at speed 3 drifts 6
    // units per second.
    d = Vec3{forceMovingDirection * speed * dt, 0};
  } else {
    d = CalculatePlatformMovement();
  }
  // Runs even while the platform is held, since the planned displacement is what reveals a
  // passenger. A zero displacement finds nobody.
  isStanding = CalculatePassengerMovement(*this, passengerMask, d, passengerMovement);
  // Switching the type for good lets the platform carry on after the passenger has left.
  if (movingType == MovingType::PlayerFirstStandOn && isStanding) movingType = MovingType::AutoMove;
  if ((movingType == MovingType::AutoMove || isStanding) && !isStop) {
    MovePassengers(passengerMovement, passengerDictionary, true);
    Owner()->Translate(d, engine::Space::World);
    MovePassengers(passengerMovement, passengerDictionary, false);
  } else {
    // Without this the progress would run on under a waiting platform, which would then jump to
    // catch up: 0.40 advanced to 0.45 goes back to 0.40.
    percentBetweenWaypoints = oldPercent;
  }
  if (lookAtNextPoint) Look();
}

void PlatformControllerNEW::Look() {
  const int n = static_cast<int>(globalWaypoints.size());
  // The index can equal n between the last cyclic leg and the next path step, so the bounds are
  // checked before the points are read.
  if (lookTempStop || toWaypointIndex < 0 || toWaypointIndex >= n || fromWaypointIndex < 0 ||
      fromWaypointIndex >= n)
    return;
  const Vec3 from = globalWaypoints[fromWaypointIndex];
  const Vec3 to = globalWaypoints[toWaypointIndex];
  // After an arrival in mid-path both indices name the same point, so the platform keeps its angle
  // until the next leg begins.
  if ((to - from).SqrLength() < 1e-10f) return;
  const Vec3 delta = to - from;
  const Vec3 dir = delta.Length() < 1e-5f ? Vec3{} : delta.Normalized();
  const float angle = std::atan2(dir.y, dir.x) * engine::kRad2Deg;
  const engine::Vec3 e = Owner()->EulerAngles();
  // speedLook is a share per frame, not a rate per second: from 0 towards 90 degrees, 0.5 gives 45
  // and 1 turns at once.
  const float z = e.z + (angle - e.z) * std::clamp(speedLook, 0.0f, 1.0f);
  // The half turn cancels the opposite heading of the way back: outward 0 degrees, back 180 + 180
  // = 360, the same facing.
  Owner()->SetEulerAngles({e.x, e.y, z + (isReverseMoving ? 180.0f : 0.0f) + lookAtOffset});
}

}  // namespace game
