/*
 * Finds the characters a platform is about to push or carry and moves them through their own
 * controllers. CalculatePassengerMovement casts rays in up to three passes (ahead vertically,
 * ahead horizontally, then a short upward one for riders), and Probe turns a hit on a new object
 * into a record. The caller builds the records before the platform moves, calls MovePassengers
 * with true, translates the platform, then calls it with false. Records last one frame, while the
 * dictionary keeps the controllers between frames.
 */
#include "game/level/platforms/passenger_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Packs index into the upper 32 bits and gen into the lower: index 2 with gen 5 gives 0x200000005.
// An index that comes back with another gen therefore gets its own dictionary entry.
uint64_t KeyOf(const engine::SceneObject* o) {
  engine::Handle h = o->GetHandle();
  return (static_cast<uint64_t>(h.index) << 32) | h.gen;
}

// Neighbouring rays often hit the same character; without this scan it would get several records
// and be moved several times in a frame.
bool Handled(const std::vector<PassengerMovement>& records, const engine::SceneObject* o) {
  for (const PassengerMovement& r : records)
    if (r.transform.Get() == o) return true;
  return false;
}

// Casts one passenger ray; a new passenger gets a record.
bool Probe(Vec2 origin, Vec2 dir, float length, engine::LayerMask mask,
           std::vector<PassengerMovement>& records, Vec3 (*velocityOf)(float, const Vec3&, float),
           const Vec3& v, float dirSign, bool standing, bool before) {
  engine::RaycastHit2D hit = engine::physics::Raycast(origin, dir, length, mask);
  if (!hit || hit.distance == 0) return false;
  engine::SceneObject* o = hit.collider->Owner();
  if (!o || Handled(records, o)) return false;
  PassengerMovement& r = records.emplace_back();
  r.transform = o;
  r.velocity = velocityOf(hit.distance, v, dirSign);
  r.standingOnPlatform = standing;
  r.moveBeforePlatform = before;
  return true;
}

// True when some collider of `mask` touches the box spanned by two corners: the rays of a pass
// lie inside it, so an empty box means the pass finds nothing and its rays can be skipped.
bool AnyIn(Vec2 a, Vec2 b, engine::LayerMask mask) {
  // The corners may come in any order, as downward and leftward passes give a negative extent; the
  // midpoint is unaffected and fabs keeps the size positive.
  const Vec2 centre = (a + b) * 0.5f;
  const Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  return engine::physics::OverlapBox(centre, size, 0, mask) != nullptr;
}

}  // namespace

bool CalculatePassengerMovement(const RaycastController& platform, engine::LayerMask passengerMask,
                                Vec3 velocity, std::vector<PassengerMovement>& records) {
  records.clear();
  const float skin = RaycastController::skinWidth;
  const RaycastOrigins& ro = platform.raycastOrigins;
  const float dirX = velocity.x >= 0 ? 1.0f : -1.0f;
  const float dirY = velocity.y >= 0 ? 1.0f : -1.0f;
  bool isStanding = false;

  if (velocity.y != 0) {
    const float length = std::fabs(velocity.y) + skin;
    const Vec2 base = dirY < 0 ? ro.bottomLeft : ro.topLeft;
    // Distance from the first ray to the last: 4 rays spaced 0.5 apart span 1.5.
    const float span = platform.verticalRaySpacing * (platform.verticalRayCount - 1);
    const int rays = AnyIn(base, base + Vec2{span, dirY * length}, passengerMask)
                         ? platform.verticalRayCount
                         : 0;
    for (int i = 0; i < rays; ++i) {
      const Vec2 origin = base + Vec2{platform.verticalRaySpacing * i, 0};
      // The |= operator does not short-circuit, so every ray is cast even after a passenger was
      // found. Pushed objects set the flag as well as riders.
      isStanding |= Probe(
          origin, {0, dirY}, length, passengerMask, records,
          [](float d, const Vec3& v, float s) {
            // Only the part of the move left after closing the gap is passed on. With a skinWidth
            // of 0.02, say, a hit at 0.12 and v.y 0.5, the gap is 0.1 and the passenger moves 0.4.
            // On the way up it is a rider and also takes v.x.
            return Vec3{s > 0 ? v.x : 0, v.y - (d - RaycastController::skinWidth) * s, 0};
          },
          velocity, dirY, dirY > 0, true);
    }
  }
  if (velocity.x != 0) {
    const float length = std::fabs(velocity.x) + skin;
    const Vec2 base = dirX < 0 ? ro.bottomLeft : ro.bottomRight;
    const float span = platform.horizontalRaySpacing * (platform.horizontalRayCount - 1);
    const int rays = AnyIn(base, base + Vec2{dirX * length, span}, passengerMask)
                         ? platform.horizontalRayCount
                         : 0;
    for (int i = 0; i < rays; ++i) {
      const Vec2 origin = base + Vec2{0, platform.horizontalRaySpacing * i};
      isStanding |= Probe(
          origin, {dirX, 0}, length, passengerMask, records,
          [](float d, const Vec3& v, float s) {
            return Vec3{v.x - (d - RaycastController::skinWidth) * s, -RaycastController::skinWidth,
                        0};
          },
          velocity, dirX, false, true);
    }
  }
  // Riders of a rising platform were already found by the first pass. dirY is 1 when velocity.y is
  // 0, so purely sideways motion needs its own test; a zero velocity runs no pass and returns
  // false.
  if (dirY < 0 || (velocity.y == 0 && velocity.x != 0)) {
    const float span = platform.verticalRaySpacing * (platform.verticalRayCount - 1);
    const int rays = AnyIn(ro.topLeft, ro.topLeft + Vec2{span, skin * 2}, passengerMask)
                         ? platform.verticalRayCount
                         : 0;
    for (int i = 0; i < rays; ++i) {
      const Vec2 origin = ro.topLeft + Vec2{platform.verticalRaySpacing * i, 0};
      isStanding |= Probe(
          origin, {0, 1}, skin * 2, passengerMask, records,
          [](float, const Vec3& v, float) {
            // Riders copy the whole displacement, but after the platform: on the way down, moving
            // first would take them into it.
            return Vec3{v.x, v.y, 0};
          },
          velocity, 1, true, false);
    }
  }
  return isStanding;
}

void MovePassengers(const std::vector<PassengerMovement>& records,
                    PassengerDictionary& passengerDictionary, bool beforeMovePlatform) {
  for (const PassengerMovement& r : records) {
    engine::SceneObject* o = r.transform.Get();
    // The passenger may have gone since the records were built, for example during the moves of
    // the first call.
    if (!o) continue;
    const uint64_t key = KeyOf(o);
    auto it = passengerDictionary.find(key);
    // A null controller is stored too, so an object without one is not searched again every frame.
    if (it == passengerDictionary.end())
      it = passengerDictionary
               .emplace(key, engine::Ref<Controller2D>(o->GetComponent<Controller2D>()))
               .first;
    if (r.moveBeforePlatform != beforeMovePlatform) continue;
    if (Controller2D* c = it->second.Get()) c->Move(r.velocity, r.standingOnPlatform);
  }
}

}  // namespace game
