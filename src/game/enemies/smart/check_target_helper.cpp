/*
 * Looks for an object on the target layers from a check point, either by one circle or box test or
 * by a fan of lines. CheckTarget picks the shape from checkTargetType and records the direction
 * asked for in dir. CheckTargetManual uses the fan whatever the type, with the caller's length,
 * and leaves dir and limitUp unchanged. Both take their starting point from Origin.
 */
#include "game/enemies/smart/check_target_helper.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"

namespace game {

using engine::Vec2;

engine::SceneObject* CheckTargetHelper::Origin() {
  // An empty checkPoint is filled with the own object on first use. The next line still falls back
  // to the owner when the reference yields no object.
  if (!checkPoint) checkPoint = Owner();
  return checkPoint.Get() ? checkPoint.Get() : Owner();
}

engine::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
  engine::SceneObject* origin = Origin();
  dir = direction;
  const Vec2 at = origin->Position().xy();
  switch (checkTargetType) {
    case CheckTargetType::Box: {
      // Taking the absolute value first keeps repeated calls from flipping the offset back and
      // forth: x = -2 becomes 2 for direction 1 and -2 for direction -1. A direction of 0 would
      // erase the offset for good.
      boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
      engine::RaycastHit2D hit =
          engine::physics::BoxCast(at + boxOffset, size, 0, Vec2{0, 0}, 0, targetLayer);
      return hit ? hit.Object() : nullptr;
    }
    case CheckTargetType::Circle: {
      circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
      engine::RaycastHit2D hit =
          engine::physics::CircleCast(at + circleOffset, radius, Vec2{0, 0}, 0, targetLayer);
      return hit ? hit.Object() : nullptr;
    }
    case CheckTargetType::LookAHead:
      break;
  }
  const int n = numberLineCheck;
  if (n < 0) return nullptr;
  const engine::Vec3 up3 = origin->Up();
  const Vec2 up{up3.x, up3.y};
  const Vec2 far = at + Vec2{direction == 1 ? detectDistance : -detectDistance, 0};
  const Vec2 top = far + up * (width * 0.5f);
  limitUp = {top.x, top.y, 0};
  engine::SceneObject* found = nullptr;
  for (int i = 0; i <= n; ++i) {
    // Avoids 0/0 when n is 0, which leaves a single line to the fan's upper edge. With n = 5 and
    // width = 5 the six lines end at 2.5, 1.5, 0.5, -0.5, -1.5 and -2.5 along `up`.
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    engine::RaycastHit2D hit = engine::physics::Linecast(at, top - up * (width * t), targetLayer);
    // There is no early exit, so the last line that hits decides the result, the one nearest the
    // fan's lower edge.
    if (hit) found = hit.Object();
  }
  return found;
}

bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
  engine::SceneObject* origin = Origin();
  const int n = numberLineCheck;
  if (n < 0) return false;
  const Vec2 at = origin->Position().xy();
  const engine::Vec3 up3 = origin->Up();
  const Vec2 up{up3.x, up3.y};
  const Vec2 top =
      at + Vec2{direction == 1 ? customDistance : -customDistance, 0} + up * (width * 0.5f);
  for (int i = 0; i <= n; ++i) {
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    // Only a yes or no is needed here, so the first hit ends the search.
    if (engine::physics::Linecast(at, top - up * (width * t), targetLayer)) return true;
  }
  return false;
}

void CheckTargetHelper::Describe() {
  engine::RegisterEnum<CheckTargetType>("CheckTargetType",
                                        {{"LookAHead", 0}, {"Circle", 1}, {"Box", 2}});
  engine::Register<CheckTargetHelper>("CheckTargetHelper")
      .Base<engine::Component>()
      .Field("checkTargetType", &CheckTargetHelper::checkTargetType)
      .Field("targetLayer", &CheckTargetHelper::targetLayer)
      .Field("checkPoint", &CheckTargetHelper::checkPoint)
      .Field("detectDistance", &CheckTargetHelper::detectDistance)
      .Field("width", &CheckTargetHelper::width)
      .Field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
      .Field("radius", &CheckTargetHelper::radius)
      .Field("circleOffset", &CheckTargetHelper::circleOffset)
      .Field("size", &CheckTargetHelper::size)
      .Field("boxOffset", &CheckTargetHelper::boxOffset);
}

}  // namespace game
