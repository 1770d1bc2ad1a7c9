/*
 * Turns a wanted displacement into one the world allows, then translates the object by it. Move
 * refreshes the ray origins, resets the contact record and collects nearby colliders in rays_; the
 * slope descent, horizontal pass and vertical pass then edit the same velocity in that order. The
 * order matters: the horizontal pass may undo a descent, and the vertical rays are shifted by the
 * sideways travel already settled. Findings go to collisions, which callers read afterwards, and
 * all casts share the scratch list hits_.
 */
#include "game/physics/controller_2d.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::mathf::Sign;

constexpr float kDeg2Rad = engine::kDeg2Rad;
// Sideways ray length when the travel is below the skin. Measured from the inset origin it reaches
// 0.06 beyond the box (0.075 - 0.015), so a wall is still sensed at rest.
constexpr float kStillRayLength = 0.075f;

bool IsThrough(const engine::RaycastHit2D& hit) {
  return hit.collider->Owner()->CompareTag("Through");
}

}  // namespace

void CollisionInfo::Reset() {
  above = below = false;
  left = right = false;
  hitLeft = nullptr;
  hitRight = nullptr;
  climbingSlope = false;
  descendingSlope = false;
  // Saved before the angle is cleared; HorizontalCollisions compares against it to tell a new
  // slope from one already being climbed.
  slopeAngleOld = slopeAngle;
  slopeAngle = 0;
}

void Controller2D::OnStart() {
  RaycastController::OnStart();
  collisions.faceDir = 1;
}

float Controller2D::SurfaceAngle(Vec2 normal) {
  const float len = normal.Length();
  // Dividing by a zero length would give NaN.
  if (static_cast<double>(len) < 1e-15) return 0;
  // Rounding can push the ratio just past 1, where acos returns NaN. A normal of (0, 1) gives 0
  // degrees, (1, 0) gives 90 and (0, -1) gives 180.
  const float c = std::clamp(normal.y / len, -1.0f, 1.0f);
  return std::acos(c) * engine::kRad2Deg;
}

bool Controller2D::IsOwnOrMissing(const engine::RaycastHit2D& hit) const {
  return !hit.collider || hit.collider->Owner() == Owner();
}

void Controller2D::Move(Vec3 velocity, bool standingOnPlatform) {
  Move(velocity, Vec2{0, 0}, standingOnPlatform, false);
}

void Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform, bool /*isPlayer*/) {
  UpdateRaycastOrigins();
  // Must be read before Reset clears below; the horizontal pass needs last move's grounding.
  isBelowOld = collisions.below;
  collisions.Reset();
  playerInput = input;
  collisions.velocityOld = velocity;
  // Every probe of this move starts on the inset box and stays within the travel, the skin
  // and the still-standing probe of it, the slope descent reaching a little further down.
  {
    const float vx = std::fabs(velocity.x), vy = std::fabs(velocity.y);
    const float pad = vx + vy + 0.1f;
    float below = pad;
    // The limit of 89 keeps the tangent from blowing up. With x travel 0.1, y travel 0.05 and an
    // angle of 80, pad is 0.25 and below becomes about 0.25 + 0.57 = 0.82.
    if (maxDescendAngle >= 0 && maxDescendAngle < 89)
      below += std::tan(maxDescendAngle * kDeg2Rad) * vx;
    Vec2 lo = raycastOrigins.bottomLeft, hi = raycastOrigins.topRight;
    rays_.Begin({{lo.x - pad, lo.y - below}, {hi.x + pad, hi.y + pad}});
  }

  // With no sideways travel the old facing stays, so the resting probe keeps watching the side
  // last faced.
  if (velocity.x != 0) collisions.faceDir = static_cast<int>(Sign(velocity.x));
  if (velocity.y < 0) DescendSlope(velocity);
  // Turning HandlePhysic off skips walls, floors and ceilings, but the slope descent above still
  // applies.
  if (HandlePhysic) {
    HorizontalCollisions(velocity);
    if (velocity.y != 0) VerticalCollisions(velocity);
  }
  // A box that senses a wall does not move sideways this frame.
  if (collisions.left || collisions.right) velocity.x = 0;
  Owner()->Translate(velocity, engine::Space::World);
  // Comes after the passes because an upward hit writes below as false; a rider being lifted would
  // otherwise read as airborne.
  if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(Vec3& velocity) {
  if (!horizontalCollide || horizontalRayCount < 1) return;
  const float directionX = static_cast<float>(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + skinWidth;
  if (std::fabs(velocity.x) < skinWidth) rayLength = kStillRayLength;
  const engine::LayerMask mask = useSperateHorizontal ? collisionMasHorizontal : collisionMask;

  for (int i = 0; i < horizontalRayCount; ++i) {
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin.y += horizontalRaySpacing * static_cast<float>(i);
    rays_.RaycastAll(origin, Vec2{directionX, 0}, rayLength, mask, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
      // Distance 0 means the ray began inside the collider; ignoring it lets an overlapping box
      // still move sideways.
      if (IsOwnOrMissing(hit) || hit.distance == 0) continue;
      // A grounded box may walk onto a sloped one-way platform with its lowest ray.
      if (!forceCollideWithThroughPlatform && IsThrough(hit) && !(i == 0 && isBelowOld)) continue;
      const float angle = SurfaceAngle(hit.normal);
      // The still-standing probe reaches past this frame's travel; a slope out there is not
      // climbed yet (climbing it from a standstill would creep the box uphill every frame).
      if (i == 0 && angle <= maxClimbAngle && hit.distance - skinWidth > std::fabs(velocity.x))
        continue;
      if (i == 0 && angle <= maxClimbAngle) {
        // The descent has already bent the velocity; the climb has to start from the displacement
        // Move was given.
        if (collisions.descendingSlope) {
          collisions.descendingSlope = false;
          velocity = collisions.velocityOld;
        }
        float distanceToSlopeStart = 0;
        // On a new slope the flat gap before it is taken off, only the rest is climbed, and the
        // gap is added back. With x = 0.2, a hit at 0.065 and 30 degrees, the gap is 0.05;
        // climbing 0.15 gives y = 0.075 and x = 0.13, so x ends near 0.18.
        if (angle != collisions.slopeAngleOld) {
          distanceToSlopeStart = hit.distance - skinWidth;
          velocity.x -= distanceToSlopeStart * directionX;
        }
        ClimbSlope(velocity, angle);
        velocity.x += distanceToSlopeStart * directionX;
      }
      if (!collisions.climbingSlope || angle > maxClimbAngle) {
        velocity.x = (hit.distance - skinWidth) * directionX;
        // Later rays reach no farther than this hit, so a more distant wall cannot replace it.
        rayLength = hit.distance;
        // The wall shortened x, so y is recomputed to keep the box on the slope line.
        if (collisions.climbingSlope)
          velocity.y = std::tan(collisions.slopeAngle * kDeg2Rad) * std::fabs(velocity.x);
        collisions.left = directionX == -1;
        collisions.right = directionX == 1;
        collisions.hitLeft = directionX == -1 ? hit.collider->Owner() : nullptr;
        collisions.hitRight = directionX == 1 ? hit.collider->Owner() : nullptr;
        collisions.ClosestHit = hit;
      }
    }
  }
}

void Controller2D::ClimbSlope(Vec3& velocity, float slopeAngle) {
  const float moveDistance = std::fabs(velocity.x);
  const float climbVelocityY = std::sin(slopeAngle * kDeg2Rad) * moveDistance;
  // A box already rising faster than the climb, as in a jump, keeps its own velocity. Otherwise
  // the distance is laid along the slope: 0.1 at 30 degrees becomes x = 0.087, y = 0.05.
  if (velocity.y <= climbVelocityY) {
    velocity.y = climbVelocityY;
    velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * Sign(velocity.x);
    // Set by hand, since y is no longer negative and the vertical pass will not look down for
    // ground.
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
  }
}

void Controller2D::VerticalCollisions(Vec3& velocity) {
  if (verticalRayCount < 1) return;
  const float directionY = Sign(velocity.y);
  const bool movingUp = velocity.y >= 0;
  float rayLength = std::fabs(velocity.y) + skinWidth;

  for (int i = 0; i < verticalRayCount; ++i) {
    Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // Rays start where the box will stand after its sideways travel.
    origin.x += verticalRaySpacing * static_cast<float>(i) + velocity.x;
    rays_.RaycastAll(origin, Vec2{0, directionY}, rayLength, collisionMask, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
      if (IsOwnOrMissing(hit)) continue;
      if (IsThrough(hit)) {
        if (canJumpUp && movingUp) continue;
        // The box is still partly inside the one-way platform it is passing, so it must not be
        // stopped there.
        if (canJumpUp && hit.distance == 0) continue;
        if (collisions.fallingThroughPlatform) continue;
        if (canJumpDown && playerInput.y == -1) {
          // Reset keeps this flag, so the platform stays ignored over the following moves until
          // the delayed call clears it 0.1 s later.
          collisions.fallingThroughPlatform = true;
          Invoke("ResetFallingThroughPlatform", 0.1f);
          continue;
        }
      }
      // Rays start one skin inside the box, so the skin is taken off: a floor hit at 0.115 allows
      // a fall of 0.1. A hit closer than the skin reverses the sign and pushes the box back out.
      velocity.y = (hit.distance - skinWidth) * directionY;
      rayLength = hit.distance;
      // A ceiling cut the climb short; x is reduced to match the slope at the new height.
      if (collisions.climbingSlope)
        velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDeg2Rad) * Sign(velocity.x);
      collisions.below = directionY == -1;
      collisions.above = directionY == 1;
      collisions.ClosestHit = hit;
      collisions.hitBelowObj = directionY == -1 ? hit.collider->Owner() : nullptr;
      collisions.hitAboveObj = directionY == 1 ? hit.collider->Owner() : nullptr;
    }
  }

  if (collisions.climbingSlope) {
    // A change of slope ahead: meet the new slope at its start.
    const float directionX = Sign(velocity.x);
    const float length = std::fabs(velocity.x) + skinWidth;
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    // Cast from the height the climb ends at, not from where it starts.
    origin.y += velocity.y;
    rays_.RaycastAll(origin, Vec2{directionX, 0}, length, collisionMask, hits_);
    for (const engine::RaycastHit2D& hit : hits_) {
      if (IsOwnOrMissing(hit)) continue;
      const float angle = SurfaceAngle(hit.normal);
      if (angle != collisions.slopeAngle) {
        velocity.x = (hit.distance - skinWidth) * directionX;
        collisions.slopeAngle = angle;
      }
    }
  }
}

void Controller2D::DescendSlope(Vec3& velocity) {
  const float directionX = Sign(velocity.x);
  // The trailing bottom corner is the one still over the slope when moving downhill.
  const Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  // Only a slope within skinWidth + tan(angle) × |velocity.x| below is descended; no steeper
  // slope than maxDescendAngle counts, so the ray need not reach farther than that.
  float reach = engine::kInfinity;
  if (maxDescendAngle >= 0 && maxDescendAngle < 89)
    reach = skinWidth + std::tan(maxDescendAngle * kDeg2Rad) * std::fabs(velocity.x) + 0.01f;
  if (!std::isfinite(reach)) reach = engine::kInfinity;
  rays_.RaycastAll(origin, Vec2{0, -1}, reach, collisionMask, hits_);
  for (const engine::RaycastHit2D& hit : hits_) {
    if (IsOwnOrMissing(hit)) continue;
    const float len = hit.normal.Length();
    if (static_cast<double>(len) < 1e-15) continue;
    const float angle = SurfaceAngle(hit.normal);
    if (angle == 0 || angle > maxDescendAngle) continue;
    // A downhill slope's normal leans the way the box travels; the opposite lean means uphill.
    if (Sign(hit.normal.x) != directionX) continue;
    // At 45 degrees with x travel 0.1, a gap up to 0.1 counts as on the slope; x then becomes
    // 0.071 and y drops by a further 0.071.
    if (hit.distance - skinWidth > std::tan(angle * kDeg2Rad) * std::fabs(velocity.x)) continue;
    const float moveDistance = std::fabs(velocity.x);
    velocity.x = std::cos(angle * kDeg2Rad) * moveDistance * Sign(velocity.x);
    velocity.y -= std::sin(angle * kDeg2Rad) * moveDistance;
    collisions.slopeAngle = angle;
    collisions.descendingSlope = true;
    collisions.below = true;
  }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
  UpdateRaycastOrigins();
  const Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  // Casts directly instead of through rays_, whose colliders were gathered around the last Move
  // only.
  engine::physics::RaycastAll(origin, Vec2{0, -1}, checkGroundAheadLength, collisionMask, hits_);
  for (const engine::RaycastHit2D& hit : hits_)
    if (!IsOwnOrMissing(hit)) return true;
  return false;
}

void Controller2D::ResetFallingThroughPlatform() {
  collisions.fallingThroughPlatform = false;
}

void Controller2D::Describe() {
  // The method name here must match the string VerticalCollisions gives to Invoke, or the drop
  // would not be ended.
  engine::Register<Controller2D>("Controller2D")
      .Base<RaycastController>()
      .Field("canJumpUp", &Controller2D::canJumpUp)
      .Field("canJumpDown", &Controller2D::canJumpDown)
      .Field("forceCollideWithThroughPlatform", &Controller2D::forceCollideWithThroughPlatform)
      .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
      .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
      .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
      .Field("inverseGravity", &Controller2D::inverseGravity)
      .Field("HandlePhysic", &Controller2D::HandlePhysic)
      .Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

}  // namespace game
