// The way-point walk shared by every path mover: eased legs between world way points.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game {

// Eased leg progress: p^a / (p^a + (1 - p)^a) with a = easeAmount + 1, clamped to 0..1
// (0 = constant speed; easeAmount is meant for 0..2).
float Ease(float p, float easeAmount);

// One frame of a leg from point `fromWaypointIndex` to the next (modulo the count).
struct PathAdvance {
  engine::Vec3 target;   // where the mover should be after this frame
  int toIndex = 0;       // index of the leg's end point
  bool arrived = false;  // the leg ended this frame: progress back to 0, from index + 1
};

// Advances `percentBetweenWaypoints` by `dt` × `speed` over the leg's length (a leg of length 0
// ends at once), wraps `fromWaypointIndex` into range first and moves it on when the leg ends.
// `points` must not be empty.
PathAdvance AdvancePath(const std::vector<engine::Vec3>& points, int& fromWaypointIndex,
                        float& percentBetweenWaypoints, float speed, float easeAmount, float dt);

// World way points: every local one plus `origin`.
void BuildGlobalWaypoints(const std::vector<engine::Vec3>& local, engine::Vec3 origin,
                          std::vector<engine::Vec3>& global);

}  // namespace game
