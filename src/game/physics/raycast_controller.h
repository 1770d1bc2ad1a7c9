// Ray origins and spacing around a box collider: the base of every ray-cast mover.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace game {

struct RaycastOrigins {
  engine::Vec2 topLeft, topRight;
  engine::Vec2 bottomLeft, bottomRight;
};

class RaycastController : public engine::Component {
 public:
  static void Describe();
  // Inset of the ray origins inside the box, in world units.
  static constexpr float skinWidth = 0.015f;

  engine::LayerMask collisionMask;
  bool useSperateHorizontal = false;
  engine::LayerMask collisionMasHorizontal;
  bool horizontalCollide = true;
  int horizontalRayCount = 4;
  int verticalRayCount = 4;
  float horizontalRaySpacing = 0;
  float verticalRaySpacing = 0;
  engine::Ref<engine::BoxCollider> boxcollider;
  RaycastOrigins raycastOrigins;

  void OnCreate() override;
  void OnEnable() override {}
  void OnStart() override;

  // Raises both ray counts to at least 2 and spreads the rays over the inset box.
  void CalculateRaySpacing();
  // The four corners of the inset box from the collider's current world bounds.
  void UpdateRaycastOrigins();

 protected:
  // World bounds of the box shrunk by the skin on every side (a point at the object's position
  // when the box is missing).
  engine::Bounds2 InsetBounds() const;
};

}  // namespace game
