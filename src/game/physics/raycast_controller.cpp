/*
 * Works out the corner points and ray gaps from which a ray-cast mover probes its surroundings.
 * Both come from InsetBounds, which reads the collider's bounds anew at each call. The corners
 * hold only for the position at which they were taken, so they must be refreshed before casting
 * once the object has moved. The gaps are set in OnStart and need another CalculateRaySpacing when
 * the box size or a ray count changes.
 */
#include "game/physics/raycast_controller.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace game {

void RaycastController::OnCreate() {
  // A collider that is already assigned is kept; only an empty reference is filled from the owner.
  if (!boxcollider) boxcollider = GetComponent<engine::BoxCollider>();
  // The corners are otherwise refreshed only inside a move; readers before the first move (the
  // fall-out test of a fresh or respawned player) must not see a copy's stale or zero corners.
  UpdateRaycastOrigins();
}

void RaycastController::OnStart() {
  CalculateRaySpacing();
  UpdateRaycastOrigins();
}

engine::Bounds2 RaycastController::InsetBounds() const {
  engine::BoxCollider* box = boxcollider.Get();
  if (!box) {
    engine::Vec2 p = Owner()->Position().xy();
    // Without a box all four corners coincide and both gaps become 0, so every ray starts at the
    // object's position.
    return {p, p};
  }
  engine::Bounds2 b = box->GetBounds();
  b.min += engine::Vec2{skinWidth, skinWidth};
  b.max -= engine::Vec2{skinWidth, skinWidth};
  return b;
}

void RaycastController::CalculateRaySpacing() {
  engine::Bounds2 b = InsetBounds();
  // Two rays are needed to cover both ends of a side, and a count of 1 would make the divisor
  // below 0. A box 1 unit high with 4 rays gets gaps of 0.97 / 3, about 0.323.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = (b.max.y - b.min.y) / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = (b.max.x - b.min.x) / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
  engine::Bounds2 b = InsetBounds();
  raycastOrigins.bottomLeft = {b.min.x, b.min.y};
  raycastOrigins.bottomRight = {b.max.x, b.min.y};
  raycastOrigins.topLeft = {b.min.x, b.max.y};
  raycastOrigins.topRight = {b.max.x, b.max.y};
}

void RaycastController::Describe() {
  engine::Register<RaycastController>("RaycastController")
      .Base<engine::Component>()
      .Field("collisionMask", &RaycastController::collisionMask)
      .Field("useSperateHorizontal", &RaycastController::useSperateHorizontal)
      .Field("collisionMasHorizontal", &RaycastController::collisionMasHorizontal)
      .Field("horizontalCollide", &RaycastController::horizontalCollide)
      .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
      .Field("verticalRayCount", &RaycastController::verticalRayCount)
      .Field("boxcollider", &RaycastController::boxcollider)
      .Method("CalculateRaySpacing", &RaycastController::CalculateRaySpacing)
      .Method("UpdateRaycastOrigins", &RaycastController::UpdateRaycastOrigins);
}

}  // namespace game
