// The ray-cast collision controller: moves a box by a displacement, stopping at walls, floors
// and ceilings, walking up and down slopes and handling one-way platforms (tag "Through").
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/physics/raycast_controller.h"

namespace game {

// A ray hit kept across frames: the collider is held weakly and reads as absent once removed.
struct HitRecord {
  engine::Vec2 point;
  engine::Vec2 normal;
  float distance = 0;
  engine::Ref<engine::Collider> collider;
  HitRecord& operator=(const engine::RaycastHit2D& h) {
    point = h.point;
    normal = h.normal;
    distance = h.distance;
    collider = h.collider;
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(collider); }
  // The hit collider's object, or null when there is none (any more).
  engine::SceneObject* Object() const {
    engine::Collider* c = collider.Get();
    return c ? c->Owner() : nullptr;
  }
};

// What the last Move touched.
struct CollisionInfo {
  bool above = false, below = false;
  bool left = false, right = false;
  HitRecord ClosestHit;  // the last applied hit, horizontal or vertical
  engine::ObjectRef hitBelowObj, hitAboveObj;
  engine::ObjectRef hitLeft, hitRight;
  bool climbingSlope = false;
  bool descendingSlope = false;
  float slopeAngle = 0, slopeAngleOld = 0;  // degrees
  engine::Vec3 velocityOld;
  int faceDir = 1;
  bool fallingThroughPlatform = false;

  // The per-move reset (keeps ClosestHit, hitBelowObj, hitAboveObj, faceDir and
  // fallingThroughPlatform).
  void Reset();
};

class Controller2D : public RaycastController {
 public:
  static void Describe();
  bool canJumpUp = true;
  bool canJumpDown = true;
  bool forceCollideWithThroughPlatform = false;
  float maxClimbAngle = 80;    // degrees
  float maxDescendAngle = 80;  // degrees
  float checkGroundAheadLength = 0.35f;
  bool inverseGravity = false;
  CollisionInfo collisions;
  engine::Vec2 playerInput;
  bool HandlePhysic = true;
  bool isBelowOld = false;

  void OnStart() override;

  // Moves by `velocity` (world units for this frame) with collision; `input.y` = -1 drops
  // through one-way platforms; `standingOnPlatform` reports ground below after the move.
  void Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform = false,
            bool isPlayer = false);
  void Move(engine::Vec3 velocity, bool standingOnPlatform = false);

  // True when ground (any collider of collisionMask but this object, one-way platforms
  // included) lies within checkGroundAheadLength straight below the front bottom corner.
  bool isGrounedAhead(bool isFacingRight);

  // Ends the drop through one-way platforms (the delayed call "ResetFallingThroughPlatform").
  void ResetFallingThroughPlatform();

  // Angle in degrees between a hit normal and straight up (0 for a degenerate normal).
  static float SurfaceAngle(engine::Vec2 normal);

 private:
  void HorizontalCollisions(engine::Vec3& velocity);
  void VerticalCollisions(engine::Vec3& velocity);
  void ClimbSlope(engine::Vec3& velocity, float slopeAngle);
  void DescendSlope(engine::Vec3& velocity);
  bool IsOwnOrMissing(const engine::RaycastHit2D& hit) const;

  std::vector<engine::RaycastHit2D> hits_;  // scratch, reused by every cast
  engine::physics::RayBatch rays_;          // the colliders around this move's probes
};

}  // namespace game
