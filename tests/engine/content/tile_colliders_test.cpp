// The rectangle merge and the tile-shape geometry on their own.
#include <gtest/gtest.h>

#include "engine/content/detail/tile_colliders.h"

namespace engine::content {
namespace {

// Text rows are drawn as they look, top row first, while the merge counts row 0 from the bottom,
// so line r is stored in row h - 1 - r. The rows "....", "##.." therefore set cells 0 and 1. At
// least one row is needed, and the first row's length sets the width.
std::vector<uint8_t> Grid(const std::vector<std::string>& rowsTopFirst) {
  int h = static_cast<int>(rowsTopFirst.size()), w = static_cast<int>(rowsTopFirst[0].size());
  std::vector<uint8_t> g(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x)
      g[static_cast<size_t>(h - 1 - r) * w + x] = rowsTopFirst[r][x] == '#';
  return g;
}

TEST(MergeSolidCells, CoversEveryCellOnceWithFewBoxes) {
  struct Case {
    std::vector<std::string> rows;
    size_t boxes;
  } cases[] = {
      {{"####", "####", "####"}, 1}, {{"#..#", "####"}, 3},         {{"....", "...."}, 0},
      {{"#.#.", ".#.#"}, 4},         {{"..##", "####", "####"}, 2},
  };
  for (auto& c : cases) {
    int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
    auto g = Grid(c.rows);
    auto boxes = MergeSolidCells(g, w, h);
    EXPECT_EQ(boxes.size(), c.boxes) << c.rows[0];
    // Counts how often each cell is covered, with a box's max taken as exclusive. A gap, an
    // overlap or a box over empty space shows up here even when the number of boxes is right.
    std::vector<int> cover(g.size(), 0);
    for (auto& b : boxes)
      for (int y = static_cast<int>(b.min.y); y < b.max.y; ++y)
        for (int x = static_cast<int>(b.min.x); x < b.max.x; ++x) ++cover[y * w + x];
    for (size_t i = 0; i < g.size(); ++i)
      EXPECT_EQ(cover[i], g[i] ? 1 : 0) << c.rows[0] << " cell " << i;
  }
}

TEST(TileLocal, FlipsMirrorInTiledOrder) {
  // The top-right corner of a tile (pixel 16, 0) under each flip.
  EXPECT_EQ(TileLocal({16, 0}, 16, 16, false, false, false), Vec2(1, 1));
  EXPECT_EQ(TileLocal({16, 0}, 16, 16, true, false, false), Vec2(0, 1));
  EXPECT_EQ(TileLocal({16, 0}, 16, 16, false, true, false), Vec2(1, 0));
  // The last flag swaps x and y in pixels: (16, 0) becomes (0, 16), the bottom-left corner, which
  // is (0, 0) once y points up.
  EXPECT_EQ(TileLocal({16, 0}, 16, 16, false, false, true), Vec2(0, 0));
}

TEST(ClassifyTile, SolidStripAndPieces) {
  std::vector<Vec2> full = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vec2> top = {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}};
  std::vector<Vec2> tri = {{0, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(ClassifyTile({full}).kind, TileCollision::Kind::Solid);
  TileCollision s = ClassifyTile({top});
  EXPECT_EQ(s.kind, TileCollision::Kind::Strip);
  EXPECT_EQ(s.y0, 0.5f);
  EXPECT_EQ(ClassifyTile({tri}).kind, TileCollision::Kind::Pieces);
  EXPECT_EQ(ClassifyTile({}).kind, TileCollision::Kind::None);
}

TEST(MergeColliderGroup, BoxesThenStripRunsThenPolygonsWithinTheBudget) {
  ColliderGroup g;
  g.solid = Grid({"....", "##.."});
  // The key holds the strip's lower and upper edge within a cell, so the run in row 1 spans y 1.5
  // to 2.
  g.strips[{0.5f, 1.0f}] = Grid({"###.", "...#"});
  g.polygons.push_back({{2, 0}, {3, 0}, {3, 1}});
  bool cut = false;
  auto shapes = MergeColliderGroup(g, 4, 2, 100, &cut);
  EXPECT_FALSE(cut);
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].min, Vec2(0, 0));  // the two solid cells as one box
  EXPECT_EQ(shapes[0].max, Vec2(2, 1));
  EXPECT_EQ(shapes[1].min, Vec2(3, 0.5f));  // strip runs, bottom row first
  EXPECT_EQ(shapes[1].max, Vec2(4, 1));
  EXPECT_EQ(shapes[2].min, Vec2(0, 1.5f));
  EXPECT_EQ(shapes[2].max, Vec2(3, 2));
  EXPECT_EQ(shapes[3].points.size(), 3u);
  // A budget of two keeps the first two and says more were needed.
  shapes = MergeColliderGroup(g, 4, 2, 2, &cut);
  // Four shapes were needed. The order decides what goes: the upper strip run and the polygon are
  // dropped.
  EXPECT_TRUE(cut);
  EXPECT_EQ(shapes.size(), 2u);
}

}  // namespace
}  // namespace engine::content
