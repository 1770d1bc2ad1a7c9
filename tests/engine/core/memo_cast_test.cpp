// A remembered cast gives what dynamic_cast gives, however often and in whatever order the
// dynamic types come, including casts across to a second base and casts that fail.
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/memo_cast.h"

namespace {

struct Root {
  virtual ~Root() = default;
  int tag = 0;
};
struct Talks {
  virtual ~Talks() = default;
  virtual int Say() const { return 1; }
};
struct Walks {
  virtual ~Walks() = default;
  double pace = 0;
};
struct Plain : Root {};
struct Talker : Root, Talks {
  int Say() const override { return 2; }
};
struct WalkingTalker : Walks, Talker {};  // Root sits behind another base here
struct Loud : Talker {};                  // a kind derived from a kind
// Two Root subobjects: each one is its own source, and a cast to Root is ambiguous.
struct LeftTalker : Talker {};
struct RightRoot : Root {};
struct Twin : LeftTalker, RightRoot {};

template <class To, class From>
void ExpectSameAsDynamicCast(From* p) {
  EXPECT_EQ(engine::MemoCast<To>(p), dynamic_cast<To*>(p));
}

TEST(MemoCast, MatchesDynamicCastForEveryShapeOfHierarchy) {
  Plain plain;
  Talker talker;
  WalkingTalker walking;
  Loud loud;
  Twin twin;
  Root* fromLeft = static_cast<LeftTalker*>(&twin);
  Root* fromRight = static_cast<RightRoot*>(&twin);
  const std::vector<Root*> roots = {&plain, &talker, &walking, &loud, fromLeft, fromRight};
  // Twice over, so the second round answers from what the first one kept.
  for (int round = 0; round < 2; ++round) {
    for (Root* r : roots) {
      ExpectSameAsDynamicCast<Talks>(r);
      ExpectSameAsDynamicCast<Walks>(r);
      ExpectSameAsDynamicCast<Talker>(r);
      ExpectSameAsDynamicCast<Loud>(r);
      ExpectSameAsDynamicCast<RightRoot>(r);
      ExpectSameAsDynamicCast<const Talks>(static_cast<const Root*>(r));
    }
    ExpectSameAsDynamicCast<Root>(static_cast<Talks*>(&walking));
    ExpectSameAsDynamicCast<Walks>(static_cast<Talks*>(&walking));
    ExpectSameAsDynamicCast<Plain>(static_cast<Talks*>(&loud));
    ExpectSameAsDynamicCast<Root>(static_cast<Talks*>(&twin));
    ExpectSameAsDynamicCast<LeftTalker>(static_cast<Talks*>(&twin));
  }
  // The answers land on working objects, not just equal addresses.
  Talks* t = engine::MemoCast<Talks>(static_cast<Root*>(&walking));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Say(), 2);
  EXPECT_EQ(engine::MemoCast<RightRoot>(fromLeft), static_cast<RightRoot*>(&twin));
  EXPECT_EQ(engine::MemoCast<Root>(static_cast<Talks*>(&twin)), nullptr);  // two Roots: ambiguous
  EXPECT_EQ(engine::MemoCast<Talks>(static_cast<Root*>(nullptr)), nullptr);
}

template <int N>
struct Many : Root, std::conditional_t<N % 2 == 0, Talks, Walks> {};

template <size_t... I>
std::vector<Root*> MakeMany(std::index_sequence<I...>) {
  static std::tuple<Many<static_cast<int>(I)>...> all;
  return {&std::get<I>(all)...};
}

TEST(MemoCast, MoreDynamicTypesThanItKeepsStillCastRight) {
  const std::vector<Root*> many = MakeMany(std::make_index_sequence<90>{});
  for (int round = 0; round < 3; ++round)
    for (Root* r : many) {
      ExpectSameAsDynamicCast<Talks>(r);
      ExpectSameAsDynamicCast<Walks>(r);
    }
}

}  // namespace
