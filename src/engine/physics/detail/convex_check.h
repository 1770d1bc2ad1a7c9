// Polygon checks shared by the collider builder and the convex splitter. Internal.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::physics_detail {

// True when Box2D accepts these points as one polygon as they are: 3 to 8 points, finite,
// strictly convex, counter-clockwise, no two points closer than Box2D's weld distance and an
// area Box2D can compute a mass from.
bool IsBox2DPolygon(const std::vector<Vec2>& pts);
// Signed area (positive for counter-clockwise).
float PolygonArea(const std::vector<Vec2>& pts);

}  // namespace engine::physics_detail
