// Line renderer: a polyline of 0 or 2+ points with a width, drawn in world or local space.
#pragma once

#include <vector>

#include "engine/render/renderers.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(Type::Line) {}
  static void Describe();
  std::vector<Vec3> points;  // world units; local to the object unless useWorldSpace
  bool useWorldSpace = true;
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  std::shared_ptr<Sprite> texture;  // optional; repeated along the line when tiled
  bool tiled = false;

  // Number of points; shrinking drops the last points.
  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n);
  // Sets one point; an index outside 0..count-1 is ignored.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& p) { points = p; }
  // Sets both widths (world units).
  void SetWidth(float w) { startWidth = endWidth = w; }
  // Point i in world space.
  Vec3 WorldPoint(int index) const;
};

}  // namespace engine
