/*
 * Checks how polygon outlines are cut into convex pieces that Box2D can take. Valid outlines are
 * judged by properties, not by exact cuts: each piece must be convex, counter-clockwise and of 3
 * to 8 vertices, the areas must add up, and sample points must fall inside or outside. Outlines
 * that can't be used must give no pieces and a message that tells the reason. Area, ConvexCcw and
 * Covered are the measures for the first group.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace engine {
namespace {

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. Repeated and
// collinear points add nothing wrong, so raw outlines can be measured too.
double Area(const std::vector<Vec2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return a / 2;
}

// Each corner must turn strictly left. A zero cross product fails as well, which catches collinear
// corners and repeated points left in a piece.
bool ConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) <= 0) return false;
  }
  return true;
}

// Point inside the union of the pieces (interior points only).
bool Covered(const std::vector<std::vector<Vec2>>& pieces, Vec2 q) {
  for (auto& p : pieces) {
    bool in = true;
    // The strict comparison puts a point on a cut between two pieces outside both, so sample
    // points must stay clear of likely cuts.
    for (size_t i = 0; i < p.size() && in; ++i)
      in = Cross(p[(i + 1) % p.size()] - p[i], q - p[i]) > 0;
    if (in) return true;
  }
  return false;
}

TEST(MakeConvexPieces, ValidOutlines) {
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    // An upper bound, so a better split doesn't break the test.
    size_t maxPieces;
    std::vector<Vec2> inside, outside;
  };
  std::vector<Vec2> circle9, circle20, star;
  for (int i = 0; i < 9; ++i)
    circle9.push_back({std::cos(i * 2 * kPi / 9), std::sin(i * 2 * kPi / 9)});
  for (int i = 0; i < 20; ++i)
    circle20.push_back({std::cos(-i * 2 * kPi / 20), std::sin(-i * 2 * kPi / 20)});  // clockwise
  // Radii alternate between 1 and 0.4, which makes the five inner corners reflex.
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 0.4f : 1.0f;
    star.push_back({r * std::cos(i * kPi / 5), r * std::sin(i * kPi / 5)});
  }
  const Case cases[] = {
      {"concave L",
       {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},
       2,
       {{0.5f, 2.5f}, {2.5f, 0.5f}, {0.3f, 0.6f}},
       {{2, 2}, {1.5f, 1.5f}}},
      {"convex square with a collinear point and a repeated closing point",
       {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
       1,
       {{1, 1}},
       {{3, 1}}},
      {"convex nonagon needs two pieces (at most 8 vertices each)", circle9, 2, {{0, 0}}, {{1, 1}}},
      {"clockwise 20-gon", circle20, 4, {{0, 0}, {0.9f, 0}}, {{1.1f, 0}}},
      {"star", star, 5, {{0, 0}, {0.8f, 0}}, {{0.5f, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts non-empty to prove that success clears the message.
    std::string error = "unset";
    auto pieces = physics::MakeConvexPieces(c.outline, &error);
    ASSERT_FALSE(pieces.empty()) << error;
    EXPECT_EQ(error, "");
    EXPECT_LE(pieces.size(), c.maxPieces);
    double total = 0;
    for (auto& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(ConvexCcw(p));
      total += Area(p);
    }
    // Equal area rules out gaps and overlaps that a few sample points could miss; the L must total
    // 3 + 2 = 5. The absolute value is for clockwise outlines, whose area comes out negative while
    // their pieces are counter-clockwise.
    EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4);
    for (Vec2 q : c.inside) EXPECT_TRUE(Covered(pieces, q)) << q.x << "," << q.y;
    for (Vec2 q : c.outside) EXPECT_FALSE(Covered(pieces, q)) << q.x << "," << q.y;
  }
}

// Points that coincide, or nearly so, are merged before counting, so the repeated point and the
// 1e-4 triangle both report "at least 3".
TEST(MakeConvexPieces, DegenerateOutlinesAreRejected) {
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    const char* errorPart;
  };
  const Case cases[] = {
      {"empty", {}, "at least 3"},
      {"two points", {{0, 0}, {1, 0}}, "at least 3"},
      {"three points, two the same", {{0, 0}, {1, 0}, {1, 0}}, "at least 3"},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "collinear"},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "cross"},
      {"spike back over itself", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {3, 1}}, "cross"},
      {"not a number", {{0, 0}, {NAN, 0}, {1, 1}}, "not a number"},
      {"tiny", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, "at least 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_TRUE(physics::MakeConvexPieces(c.outline, &error).empty());
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // The message is optional: a null pointer must be accepted on the failing path too.
    EXPECT_TRUE(physics::MakeConvexPieces(c.outline, nullptr).empty());
  }
}

}  // namespace
}  // namespace engine
