/*
 * Looks for an object of the target layers on one side of an origin point. CheckTarget tests a
 * box, a circle or a fan of lines, depending on the configured type, while CheckTargetManual
 * always uses the fan, with a length given by the caller. Both fans first ask FanMayHit, one cheap
 * box query that can spare all the line casts. CheckTarget also leaves its direction, the mirrored
 * offset and the fan's upper end in the fields; CheckTargetManual leaves those untouched.
 */
#include "game/enemies/smart/check_target_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"

namespace game {

using engine::Vec2;

namespace {
// Whether anything of `mask` comes near the fan of lines from `at` to the segment top..bottom.
// Every line lies in the box around the three points, so with nothing of the mask overlapping
// that box (grown a little against rounding) no line can hit, and the casts are skipped.
bool FanMayHit(Vec2 at, Vec2 top, Vec2 bottom, engine::LayerMask mask) {
  // The margin can only cause needless casts, never a missed target.
  constexpr float kMargin = 0.05f;
  const Vec2 lo{std::min({at.x, top.x, bottom.x}) - kMargin,
                std::min({at.y, top.y, bottom.y}) - kMargin};
  const Vec2 hi{std::max({at.x, top.x, bottom.x}) + kMargin,
                std::max({at.y, top.y, bottom.y}) + kMargin};
  // For a fan from (0, 0) to (5, 2.5) and (5, -2.5), lo is (-0.05, -2.55) and hi is (5.05, 2.55),
  // so the box is 5.1 by 5.1 around (2.5, 0).
  const Vec2 size = hi - lo;
  // Only a box the physics takes as given can rule hits out.
  constexpr float kLargest = 1e5f;
  // Written as a negated "all within range" because a NaN bound fails every comparison and so also
  // ends in true, which leaves the decision to the casts.
  if (!(std::fabs(lo.x) < kLargest && std::fabs(lo.y) < kLargest && std::fabs(hi.x) < kLargest &&
        std::fabs(hi.y) < kLargest))
    return true;
  return engine::physics::OverlapBox((lo + hi) * 0.5f, size, 0, mask) != nullptr;
}
}  // namespace

engine::SceneObject* CheckTargetHelper::Origin() {
  // The owner is stored in the field, so later calls find the point already set.
  if (!checkPoint) checkPoint = Owner();
  return checkPoint.Get() ? checkPoint.Get() : Owner();
}

engine::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
  engine::SceneObject* origin = Origin();
  dir = direction;
  const Vec2 at = origin->Position().xy();
  switch (checkTargetType) {
    case CheckTargetType::Box: {
      // Taking the absolute value first keeps repeated calls from flipping the side: 1.5 becomes
      // -1.5 for direction -1 and 1.5 again for +1. A direction of 0 would erase the offset for
      // good.
      boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
      // A cast of zero distance tests the box where it stands.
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
  // Zero is allowed and gives a single line to the top of the fan; only a negative count means no
  // lines.
  if (n < 0) return nullptr;
  const engine::Vec3 up3 = origin->Up();
  const Vec2 up{up3.x, up3.y};
  const Vec2 far = at + Vec2{direction == 1 ? detectDistance : -detectDistance, 0};
  const Vec2 top = far + up * (width * 0.5f);
  // Set before the early return below, so it is current even when nothing is found.
  limitUp = {top.x, top.y, 0};
  engine::SceneObject* found = nullptr;
  if (!FanMayHit(at, top, top - up * width, targetLayer)) return found;
  for (int i = 0; i <= n; ++i) {
    // Avoids 0/0 for a single line. With n = 5 and width 5 the six lines end at 2.5, 1.5, 0.5,
    // -0.5, -1.5 and -2.5 along the up axis.
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    engine::RaycastHit2D hit = engine::physics::Linecast(at, top - up * (width * t), targetLayer);
    // The loop goes on after a hit, so when lines hit different objects the last one, nearest the
    // bottom of the fan, is returned.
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
  if (!FanMayHit(at, top, top - up * width, targetLayer)) return false;
  for (int i = 0; i <= n; ++i) {
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    // Only presence matters here, so the first hit ends the search.
    if (engine::physics::Linecast(at, top - up * (width * t), targetLayer)) return true;
  }
  return false;
}

void CheckTargetHelper::Describe() {
  // The numbers must match the enumerators' values in the header.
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
