/*
 * Reduces tile shapes to few collider shapes. TileLocal carries pixel points into unit tile space,
 * where ClassifyTile sorts a tile's polygons into none, solid, strip or loose pieces.
 * MergeColliderGroup then works on layer-wide grids of those results: solid cells go through
 * MergeSolidCells, strips are joined along rows, and polygons pass through as they are. The
 * functions keep no state between calls.
 */
#include "engine/content/detail/tile_colliders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::content {

Vec2 TileLocal(Vec2 px, float w, float h, bool flipH, bool flipV, bool flipD) {
  float x = px.x, y = px.y;
  // The diagonal step must come first, as the other two flips act on the swapped axes. On a 16 x
  // 16 tile, (4, 0) with flipD and flipH becomes (0, 4), then (16, 4), and returns (1, 0.75).
  if (flipD) {
    // The diagonal flip swaps the axes, scaled so that the tile maps onto itself.
    float nx = y * (w / h), ny = x * (h / w);
    x = nx;
    y = ny;
  }
  if (flipH) x = w - x;
  if (flipV) y = h - y;
  return {x / w, 1.0f - y / h};
}

TileCollision ClassifyTile(const std::vector<std::vector<Vec2>>& polygons) {
  TileCollision tc;
  constexpr float kTol = 1e-3f;
  auto isAxisBox = [&](const std::vector<Vec2>& p, Vec2& mn, Vec2& mx) {
    if (p.size() != 4) return false;
    mn = mx = p[0];
    for (Vec2 v : p) {
      mn = {std::min(mn.x, v.x), std::min(mn.y, v.y)};
      mx = {std::max(mx.x, v.x), std::max(mx.y, v.y)};
    }
    // Each corner must lie on an extreme of both axes, so a diamond that merely has a box-shaped
    // outline is refused.
    for (Vec2 v : p)
      if ((std::fabs(v.x - mn.x) > kTol && std::fabs(v.x - mx.x) > kTol) ||
          (std::fabs(v.y - mn.y) > kTol && std::fabs(v.y - mx.y) > kTol))
        return false;
    return true;
  };
  for (auto& p : polygons) {
    Vec2 mn, mx;
    if (isAxisBox(p, mn, mx) && mn.x <= kTol && mx.x >= 1 - kTol) {
      if (mn.y <= kTol && mx.y >= 1 - kTol) {
        // One full box covers whatever else the tile holds, so the pieces gathered so far are
        // dropped.
        tc.kind = TileCollision::Kind::Solid;
        tc.pieces.clear();
        return tc;
      }
      // A strip can stand for the tile only when it is the sole shape; beside others the box stays
      // a piece.
      if (polygons.size() == 1) {
        tc.kind = TileCollision::Kind::Strip;
        tc.y0 = std::max(0.0f, mn.y);
        tc.y1 = std::min(1.0f, mx.y);
        return tc;
      }
    }
    tc.pieces.push_back(p);
  }
  tc.kind = tc.pieces.empty() ? TileCollision::Kind::None : TileCollision::Kind::Pieces;
  return tc;
}

std::vector<MergedBox> MergeSolidCells(const std::vector<uint8_t>& solid, int width, int height) {
  std::vector<MergedBox> out;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<size_t>(width) * height) return out;
  std::vector<uint8_t> used(solid.size(), 0);
  auto free = [&](int x, int y) {
    size_t i = static_cast<size_t>(y) * width + x;
    return solid[i] && !used[i];
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!free(x, y)) continue;
      int x1 = x;
      while (x1 + 1 < width && free(x1 + 1, y)) ++x1;
      int y1 = y;
      while (y1 + 1 < height) {
        bool row = true;
        for (int k = x; k <= x1 && row; ++k) row = free(k, y1 + 1);
        if (!row) break;
        ++y1;
      }
      for (int yy = y; yy <= y1; ++yy)
        for (int xx = x; xx <= x1; ++xx) used[static_cast<size_t>(yy) * width + xx] = 1;
      out.push_back({{static_cast<float>(x), static_cast<float>(y)},
                     {static_cast<float>(x1 + 1), static_cast<float>(y1 + 1)}});
    }
  return out;
}

std::vector<MergedShape> MergeColliderGroup(const ColliderGroup& group, int width, int height,
                                            size_t budget, bool* cut) {
  std::vector<MergedShape> out;
  auto room = [&] {
    if (out.size() < budget) return true;
    if (cut) *cut = true;
    return false;
  };
  // Boxes draw on the budget first, then strips, then polygons, so polygons are the first to be
  // left out.
  for (const MergedBox& b : MergeSolidCells(group.solid, width, height)) {
    if (!room()) return out;
    out.push_back({b.min, b.max, {}});
  }
  for (const auto& [span, cells] : group.strips) {
    if (cells.size() < static_cast<size_t>(width) * height) continue;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (!cells[static_cast<size_t>(y) * width + x]) continue;
        int x1 = x;
        while (x1 + 1 < width && cells[static_cast<size_t>(y) * width + x1 + 1]) ++x1;
        if (!room()) return out;
        // Cells 2 to 4 of row 3 with the span (0, 0.5) give one box from (2, 3) to (5, 3.5).
        out.push_back({{static_cast<float>(x), y + span.first},
                       {static_cast<float>(x1 + 1), y + span.second},
                       {}});
        x = x1;
      }
  }
  for (const auto& poly : group.polygons) {
    if (!room()) return out;
    out.push_back({{}, {}, poly});
  }
  return out;
}

}  // namespace engine::content
