/*
 * Edits and reads the points of a polyline by checked index and registers its fields by name.
 * WorldPoint builds on GetPosition, so a bad index gives a default vector instead of reading
 * outside the array.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/fields.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
  // A negative count is treated as 0, since converting it directly to size_t would request a huge
  // array.
  points.resize(n < 0 ? 0 : static_cast<size_t>(n));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= PositionCount()) return;
  points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return points[static_cast<size_t>(index)];
}

Vec3 LineRenderer::WorldPoint(int index) const {
  Vec3 p = GetPosition(index);
  // Without an owner there is no transform to apply, so the stored point comes back unchanged.
  return useWorldSpace || !Owner() ? p : Owner()->TransformPoint(p);
}

void LineRenderer::Describe() {
  Register<LineRenderer>("LineRenderer")
      .Base<Renderer>()
      .Field("points", &LineRenderer::points)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("texture", &LineRenderer::texture)
      .Field("tiled", &LineRenderer::tiled);
}

}  // namespace engine
