/*
 * Takes the block through waiting, shaking, falling and shattering. OnUpdate watches the player
 * until Work sets isWorked; DropCo then shakes the block, waits and sets isMoving, after which
 * OnUpdate moves it along globalWaypoints with its passengers. CheckLanding deactivates the block
 * instead of removing it, so RespawnPos can reset the state and bring it back. A stop-moving call
 * holds both the countdown and the fall through isStop.
 */
#include "game/level/hazards/stand_falling_spiked_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "game/level/level_helpers.h"
#include "game/level/platforms/path_step.h"
#include "game/player/player.h"

namespace game {

using engine::Vec3;

void StandFallingSpikedObject::Describe() {
  engine::RegisterEnum<RespawnType>("StandFallingSpikedObject.RespawnType",
                                    {{"PlayerDead", 0}, {"AfterTime", 1}});
  using T = StandFallingSpikedObject;
  engine::Register<T>("StandFallingSpikedObject")
      .Base<RaycastController>()
      .Field("respawnType", &T::respawnType)
      .Field("delayRespawn", &T::delayRespawn)
      .Field("passengerMask", &T::passengerMask)
      .Field("speed", &T::speed)
      .Field("cyclic", &T::cyclic)
      .Field("waitTime", &T::waitTime)
      .Field("easeAmount", &T::easeAmount)
      .Field("isLoop", &T::isLoop)
      .Field("destroyFX", &T::destroyFX)
      .Field("fallingDelay", &T::fallingDelay)
      .Field("detectPlayerDistanceX", &T::detectPlayerDistanceX)
      .Field("detectPlayerDistanceY", &T::detectPlayerDistanceY)
      .Field("soundFalling", &T::soundFalling)
      .Field("soundDestroy", &T::soundDestroy)
      .Method("Work", &T::Work)
      .Method("RespawnPos", &T::RespawnPos);
}

void StandFallingSpikedObject::OnStart() {
  RaycastController::OnStart();
  oriPos = Owner()->Position();
  // The path runs 100 units straight down, so from y = 20 it ends at -80 unless CheckLanding ends
  // the fall sooner.
  globalWaypoints = {oriPos, oriPos - Vec3{0, 100, 0}};
}

// Further calls do nothing until RespawnPos clears isWorked.
void StandFallingSpikedObject::Work() {
  if (isWorked) return;
  isWorked = true;
  StartRoutine(DropCo());
  // The timer starts at the trigger, not at the landing: with delayRespawn 5 and fallingDelay 1,
  // about 4 seconds remain for the fall and the time spent shattered.
  if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

engine::Routine StandFallingSpikedObject::DropCo() {
  while (isStop) co_await engine::NextFrame();
  level::SetTrigger(GetComponent<engine::Animator>(), "shake");
  float left = fallingDelay;
  while (left > 0) {
    co_await engine::NextFrame();
    // Counted by hand so that stopped frames use up none of the delay: a 1 second delay with a
    // half-second stop lasts 1.5 seconds.
    if (!isStop) left -= engine::time::Delta();
  }
  isMoving = true;
  level::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::RespawnPos() {
  // Stopped first, or a DropCo still counting down would set isMoving after the reset below.
  StopAllRoutines();
  Owner()->SetPosition(oriPos);
  // Rebuilt because CalculatePlatformMovement may have reversed the list.
  globalWaypoints = {oriPos, oriPos - Vec3{0, 100, 0}};
  fromWaypointIndex = 0;
  percentBetweenWaypoints = 0;
  isWorked = false;
  isMoving = false;
  level::SetTrigger(GetComponent<engine::Animator>(), "reset");
  Owner()->SetActive(true);
}

// A block that fell while the player lived hangs ready again for the next try.
void StandFallingSpikedObject::IOnRespawn() {
  // AfterTime blocks return on their own timer, and a block that was never triggered has nothing
  // to reset.
  if (respawnType == RespawnType::PlayerDead && isWorked) RespawnPos();
}

// Returns this frame's displacement without moving anything, so OnUpdate can apply the same step
// to the block and its passengers. It is zero during a waypoint wait.
Vec3 StandFallingSpikedObject::CalculatePlatformMovement() {
  const Vec3 pos = Owner()->Position();
  if (static_cast<double>(nextMoveTime) > engine::time::Now() || globalWaypoints.empty()) return {};
  const int n = static_cast<int>(globalWaypoints.size());
  PathAdvance step = AdvancePath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, speed,
                                 0, engine::time::Delta());
  if (step.arrived) {
    // With two waypoints n - 1 is 1, so index 1 means the far end was reached. Reversing the list
    // and restarting at 0 sends the block back the way it came; without isLoop the component
    // switches itself off.
    if (!cyclic && fromWaypointIndex >= n - 1) {
      if (!isLoop) SetEnabled(false);
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = static_cast<float>(engine::time::Now()) + waitTime;
  }
  return step.target - pos;
}

void StandFallingSpikedObject::OnUpdate() {
  if (!isWorked) {
    Player* p = level::CurrentPlayer();
    if (!p) return;
    engine::SceneObject* po = p->Owner();
    Controller2D* c = p->controller.Get();
    const bool standing = c && c->collisions.below && c->collisions.hitBelowObj.Get() == Owner();
    const Vec3 d = po->Position() - Owner()->Position();
    // With the default limits of 3 and 5, a player 2 to the side and 4 below triggers the drop,
    // while one 4 above does not.
    const bool below =
        std::fabs(d.x) < detectPlayerDistanceX && std::fabs(d.y) < detectPlayerDistanceY && d.y < 0;
    if (standing || below) Work();
    return;
  }
  if (!isMoving || isStop) return;
  UpdateRaycastOrigins();
  const Vec3 d = CalculatePlatformMovement();
  CalculatePassengerMovement(*this, passengerMask, d, passengerMovement);
  // Passengers are handled in two passes around the block's own Translate, the flag telling which
  // pass this is. Both must use the displacement computed above, so keep this order.
  MovePassengers(passengerMovement, passengerDictionary, true);
  Owner()->Translate(d, engine::Space::World);
  MovePassengers(passengerMovement, passengerDictionary, false);
  CheckLanding();
}

void StandFallingSpikedObject::CheckLanding() {
  const Vec3 pos = Owner()->Position();
  bool onGround = true;
  std::vector<engine::Collider*> hits = engine::physics::OverlapCircleAll(
      {pos.x, pos.y - 1}, 0.2f, engine::LayerMask::GetMask({"Ground"}));
  // Platforms are probed, around the block's centre, only when no ground lies one unit below it.
  if (hits.empty()) {
    onGround = false;
    hits =
        engine::physics::OverlapCircleAll(pos.xy(), 0.5f, engine::LayerMask::GetMask({"Platform"}));
  }
  for (engine::Collider* c : hits) {
    engine::SceneObject* o = c->Owner();
    // Skips this block's own collider and other falling blocks, which would otherwise count as a
    // landing.
    if (!o || o->GetComponent<StandFallingSpikedObject>()) continue;
    level::SpawnEffect(destroyFX, onGround ? pos - Vec3{0, 1, 0} : pos);
    level::PlaySfx(soundDestroy);
    // Ends the component's routines before the object is switched off.
    StopAllRoutines();
    Owner()->SetActive(false);
    return;
  }
}

}  // namespace game
