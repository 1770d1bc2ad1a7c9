// Shooting angles for enemies that aim at a target.
#pragma once

#include "engine/core/math.h"

namespace game {

class AimHelperEnemy {
 public:
  static inline float offsetTargetY = 0;  // units added to the target's y
  static inline float shootAngle = 0;     // degrees, the last angle computed

  // Angle in degrees (counter-clockwise from +x) from `fromPos` to `toPos` + (0, offsetTargetY);
  // 0 when the points are within 0.00001. `isFacingRight` is not used. Stores it in shootAngle.
  static float Aim(engine::Vec2 fromPos, engine::Vec2 toPos, bool isFacingRight);
};

}  // namespace game
