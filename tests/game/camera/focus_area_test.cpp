/*
 * Checks the arithmetic of a rectangle that is built around a box and then moves only as far as
 * the box pushes past one of its sides. Each test constructs a FocusArea from a starting box and a
 * size, passes later boxes to Update, and reads back the edges, the centre and the last shift. No
 * engine or scene is needed.
 */
#include <gtest/gtest.h>

#include "game/camera/focus_area.h"

namespace game {
namespace {

using engine::Bounds2;
using engine::Vec2;

TEST(FocusAreaTest, StandsOnTheBoxBottomAndCentresOnItHorizontally) {
  // The box's middle is x = 1.5, so a width of 4 spans -0.5 to 3.5. Height is measured up from the
  // box's bottom: 2 + 6 = 8.
  const FocusArea f(Bounds2{{1, 2}, {2, 4}}, {4, 6});
  EXPECT_FLOAT_EQ(f.left, -0.5f);
  EXPECT_FLOAT_EQ(f.right, 3.5f);
  EXPECT_FLOAT_EQ(f.bottom, 2);
  EXPECT_FLOAT_EQ(f.top, 8);
  EXPECT_FLOAT_EQ(f.centre.x, 1.5f);
  EXPECT_FLOAT_EQ(f.centre.y, 5);
  EXPECT_EQ(f.velocity.x, 0);
  EXPECT_EQ(f.velocity.y, 0);
}

// The area spans x -2..2 and y 0..3 around a 1 × 1 box resting at its bottom.
TEST(FocusAreaTest, ShiftsOnlyByWhatTheBoxSticksOut) {
  struct Case {
    const char* what;
    Bounds2 box;
    Vec2 shift;
  } cases[] = {
      {"inside, touching nothing", {{-1.5f, 0.5f}, {-0.5f, 1.5f}}, {0, 0}},
      {"flush with every side it touches", {{1, 0}, {2, 1}}, {0, 0}},
      {"past the right side", {{1.5f, 0}, {2.5f, 1}}, {0.5f, 0}},
      {"past the left side", {{-2.75f, 0}, {-1.75f, 1}}, {-0.75f, 0}},
      {"below the bottom", {{-0.5f, -0.25f}, {0.5f, 0.75f}}, {0, -0.25f}},
      {"above the top", {{-0.5f, 2.5f}, {0.5f, 3.5f}}, {0, 0.5f}},
      {"past a corner", {{1.25f, 2.25f}, {2.25f, 3.25f}}, {0.25f, 0.25f}},
      // Wider than the area: the left side wins, so the box's left edge is kept inside.
      {"wider than the area", {{-3, 0}, {3, 1}}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh area for each case, because Update moves it and the shift would carry over.
    FocusArea f(Bounds2{{-0.5f, 0}, {0.5f, 1}}, {4, 3});
    f.Update(c.box);
    EXPECT_FLOAT_EQ(f.velocity.x, c.shift.x);
    EXPECT_FLOAT_EQ(f.velocity.y, c.shift.y);
    EXPECT_FLOAT_EQ(f.left, -2 + c.shift.x);
    EXPECT_FLOAT_EQ(f.right, 2 + c.shift.x);
    EXPECT_FLOAT_EQ(f.bottom, c.shift.y);
    EXPECT_FLOAT_EQ(f.top, 3 + c.shift.y);
    EXPECT_FLOAT_EQ(f.centre.x, c.shift.x);
    EXPECT_FLOAT_EQ(f.centre.y, 1.5f + c.shift.y);
  }
}

TEST(FocusAreaTest, VelocityIsTheLastShiftOnly) {
  FocusArea f(Bounds2{{-0.5f, 0}, {0.5f, 1}}, {4, 3});
  f.Update(Bounds2{{1.5f, 0}, {2.5f, 1}});
  // The first call moved the right edge from 2 to 2.5, so the same box is now flush and adds no
  // shift.
  f.Update(Bounds2{{1.5f, 0}, {2.5f, 1}});
  EXPECT_EQ(f.velocity.x, 0);
  EXPECT_FLOAT_EQ(f.right, 2.5f);
}

}  // namespace
}  // namespace game
