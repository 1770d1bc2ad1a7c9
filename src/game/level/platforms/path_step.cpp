/*
 * Computes where a mover on a list of points should be after one frame. The caller keeps the leg
 * index and the progress between frames; AdvancePath updates both by reference and returns a
 * target without moving anything itself.
 */
#include "game/level/platforms/path_step.h"

#include <algorithm>
#include <cmath>

namespace game {

// With easeAmount 1, p = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, a slow start.
float Ease(float p, float easeAmount) {
  const float a = easeAmount + 1;
  const float pa = std::pow(p, a);
  const float qa = std::pow(1 - p, a);
  // Written as a negation so that a NaN sum also takes this linear fallback.
  if (!(pa + qa > 0)) return std::clamp(p, 0.0f, 1.0f);
  return std::clamp(pa / (pa + qa), 0.0f, 1.0f);
}

PathAdvance AdvancePath(const std::vector<engine::Vec3>& points, int& fromWaypointIndex,
                        float& percentBetweenWaypoints, float speed, float easeAmount, float dt) {
  PathAdvance out;
  const int n = static_cast<int>(points.size());
  // The second modulo handles negative indices: -1 of 3 points becomes 2.
  fromWaypointIndex = ((fromWaypointIndex % n) + n) % n;
  out.toIndex = (fromWaypointIndex + 1) % n;
  const engine::Vec3 from = points[fromWaypointIndex];
  const engine::Vec3 to = points[out.toIndex];
  const float length = engine::Distance(from, to);
  // A leg without length ends in one frame (and never divides by zero).
  if (length > 0)
    percentBetweenWaypoints += dt * speed / length;
  else
    percentBetweenWaypoints = 1;
  if (!std::isfinite(percentBetweenWaypoints)) percentBetweenWaypoints = 0;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const float eased = Ease(percentBetweenWaypoints, easeAmount);
  out.target = from + (to - from) * eased;
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    // The index may now equal n; the next call wraps it to 0.
    ++fromWaypointIndex;
    out.arrived = true;
  }
  return out;
}

void BuildGlobalWaypoints(const std::vector<engine::Vec3>& local, engine::Vec3 origin,
                          std::vector<engine::Vec3>& global) {
  global.resize(local.size());
  for (size_t i = 0; i < local.size(); ++i) global[i] = local[i] + origin;
}

}  // namespace game
