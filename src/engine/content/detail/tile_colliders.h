// Turning a grid of tile collision shapes into few colliders: whole tiles merged into maximal
// rectangles, full-width strips merged along rows, other shapes kept as convex polygons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

// Classifies a tile's shapes (rectangles as 4-point polygons, already in tile units).
TileCollision ClassifyTile(const std::vector<std::vector<Vec2>>& polygons);

struct MergedBox {
  Vec2 min, max;  // in cells
};

// Merges the solid cells of a width × height grid (row-major, row 0 at the bottom) into
// maximal rectangles, greedily: widest run first, then as many rows up as match.
std::vector<MergedBox> MergeSolidCells(const std::vector<uint8_t>& solid, int width, int height);

// The colliding cells of one tile layer that share a tag, a physics layer and the trigger flag,
// each grid row-major with row 0 at the bottom.
struct ColliderGroup {
  std::string tag = "Untagged";
  int layer = -1;
  bool trigger = false;
  std::vector<uint8_t> solid;                                      // whole tiles
  std::map<std::pair<float, float>, std::vector<uint8_t>> strips;  // (y0, y1) -> cells
  std::vector<std::vector<Vec2>> polygons;                         // layer units
};

// One collider of a merged group, in layer units: a box from `min` to `max` when `points` is
// empty, else a convex polygon.
struct MergedShape {
  Vec2 min, max;
  std::vector<Vec2> points;
};

// Every collider a group needs, in this order: whole tiles merged into rectangles
// (MergeSolidCells), each strip height merged into runs along its rows, then the polygons
// as they are. At most `budget` shapes; `cut` is set when more were needed.
std::vector<MergedShape> MergeColliderGroup(const ColliderGroup& group, int width, int height,
                                            size_t budget, bool* cut);

}  // namespace engine::content
