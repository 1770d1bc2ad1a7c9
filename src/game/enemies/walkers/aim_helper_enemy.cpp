/*
 * Turns the line between two points into a shooting angle, kept in one static that callers share.
 */
#include "game/enemies/walkers/aim_helper_enemy.h"

#include <cmath>

namespace game {

float AimHelperEnemy::Aim(engine::Vec2 fromPos, engine::Vec2 toPos, bool /*isFacingRight*/) {
  const float dx = toPos.x - fromPos.x;
  const float dy = toPos.y + offsetTargetY - fromPos.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // An offset of (0, 2) gives 90.
  shootAngle = len <= 0.00001f ? 0.0f : std::atan2(dy / len, dx / len) * 57.29578f;
  return shootAngle;
}

}  // namespace game
