/*
 * Checks the text forms of values and the bounds of the random functions. The format cases compare
 * whole strings, including rounding and the sign of zero. The random test reseeds the generator,
 * which is shared state, and repeats the same calls in the same order to get the same numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/format.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(FormatTest, TextsAsTheGameShowsThem) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {fmt::Bool(true), "True"},
      {fmt::Bool(false), "False"},
      {fmt::Float(-37.5f), "-37.5"},
      {fmt::Float(15.0f), "15"},
      {fmt::Float(0.1f), "0.1"},
      {fmt::Float(-0.0f), "0"},
      {fmt::Fixed(16.666, 1), "16.7"},
      {fmt::Fixed(59.5, 0), "60"},
      {fmt::Fixed(-0.04, 1), "0.0"},
      {fmt::Padded(7, 2), "07"},
      {fmt::Padded(123, 2), "123"},
      {fmt::Str("Gravity: ", -37.5f, "  Jump Velocity: ", 15.0f),
       "Gravity: -37.5  Jump Velocity: 15"},
      {fmt::Str("isOn ", true, " n=", 3), "isOn True n=3"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(RandomTest, SeedReproducesAndRangesHoldTheirBounds) {
  random::Seed(42);
  float a = random::Range(0.0f, 1.0f);
  int b = random::Range(0, 100);
  random::Seed(42);
  EXPECT_EQ(a, random::Range(0.0f, 1.0f));
  EXPECT_EQ(b, random::Range(0, 100));
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
    float f = random::Range(-1.5f, 1.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 1.5f);
    ASSERT_LE(random::InsideUnitSphere().SqrLength(), 1.0f);
  }
  // The upper bound of an integer range is excluded, so 2, 3 and 4 are the values seen.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(random::Below(0), 0);
  // An empty range gives back its lower bound.
  EXPECT_EQ(random::Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
