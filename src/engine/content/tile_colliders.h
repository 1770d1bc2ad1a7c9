// Turning a grid of tile collision shapes into few colliders: whole tiles merged into maximal
// rectangles, full-width strips merged along rows, other shapes kept as convex polygons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::content {

// The collision of one tile (in tile units, origin at the tile's bottom-left, y up).
struct TileCollision {
  enum class Kind { None, Solid, Strip, Pieces };
  Kind kind = Kind::None;
  float y0 = 0, y1 = 1;                   // Strip: the covered height
  std::vector<std::vector<Vec2>> pieces;  // Pieces: convex polygons
};

// Tiled pixels (y down, origin top-left of a tile of size w × h) to tile units (y up), after
// the tile's flip bits (diagonal, then horizontal, then vertical).
Vec2 TileLocal(Vec2 px, float w, float h, bool flipH, bool flipV, bool flipD);

// Checks a collision polygon: 3 to 8 points, convex, not degenerate (no zero area, no repeated
// or collinear neighbours). Orders it counter-clockwise. False with `error` set otherwise.
bool CheckConvexPolygon(std::vector<Vec2>& points, std::string* error);

// Classifies a tile's shapes (rectangles as 4-point polygons, already in tile units).
TileCollision ClassifyTile(const std::vector<std::vector<Vec2>>& polygons);

struct MergedBox {
  Vec2 min, max;  // in cells
};

// Merges the solid cells of a width × height grid (row-major, row 0 at the bottom) into
// maximal rectangles, greedily: widest run first, then as many rows up as match.
std::vector<MergedBox> MergeSolidCells(const std::vector<uint8_t>& solid, int width, int height);

}  // namespace engine::content
