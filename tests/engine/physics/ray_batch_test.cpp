// RayBatch: every cast must give exactly what a single RaycastAll gives for the same ray.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

// A small level: a long floor, a level-wide trigger, boxes (one rotated, two overlapping, one on
// layer 3), a circle, a concave polygon in pieces and an edge chain with a shared vertex.
class RayBatchTest : public PhysicsTest {
 protected:
  RayBatchTest() {
    Box("Floor", {0, -1.5f}, {40, 3});
    // Spans x -30 to 30 and y -8 to 12, so a ray that starts inside the area starts inside this
    // trigger too.
    Box("Bounds", {0, 2}, {60, 20}, 0, true);
    Box("Crate", {2, 0.5f}, {1, 1});
    // Covers x 1.9 to 2.9 against the crate's 1.5 to 2.5, so a ray starting at x 2.2 begins inside
    // both.
    Box("Overlap", {2.4f, 0.6f}, {1, 1});
    Box("Layer3", {-2, 0.5f}, {1, 1}, 3);
    Box("Tilted", {5, 1}, {2, 0.5f})->SetEulerAngles({0, 0, 30});
    Circle("Ball", {-4, 1}, 0.75f);
    SceneObject* poly = E().CreateObject("Poly");
    poly->SetPosition({0, 4, 0});
    poly->AddComponent<PolygonCollider>()->points = {{-1, 0}, {1, 0}, {1, 1}, {0, 0.3f}, {-1, 1}};
    SceneObject* edge = E().CreateObject("Edge");
    edge->SetPosition({-1, 2, 0});
    // The middle point lands at (-1, 2.5) in the world, where the two edges meet; the ray going
    // down from (-1, 3) hits exactly that vertex.
    edge->AddComponent<EdgeCollider>()->points = {{-2, 0}, {0, 0.5f}, {2, 0}};
    E().StepFrames(1);
  }
  // The floor reaches x -20 and 20, well past this rectangle, so a ray that leaves it can still
  // have hits to report.
  const Bounds2 area{{-8, -2}, {8, 6}};
};

struct BatchRay {
  const char* what;
  Vec2 origin, dir;
  float distance;
};

TEST_F(RayBatchTest, HandPickedRaysMatchSingleCasts) {
  const float nan = std::nanf("");
  const BatchRay rays[] = {
      {"down onto the floor through a crate", {2, 2}, {0, -1}, 3},
      {"starts inside two overlapping boxes and the trigger", {2.2f, 0.55f}, {1, 0}, 2},
      {"along the top face of the crate", {0, 1}, {1, 0}, 4},
      {"down through the edge chain's shared vertex", {-1, 3}, {0, -1}, 2},
      {"up into the concave polygon's notch", {0, 3}, {0, 1}, 2},
      {"diagonal across the tilted box", {3, -0.5f}, {1, 1}, 4},
      {"into the circle", {-6, 1}, {1, 0}, 3},
      {"short probe that stops before the crate", {0.5f, 0.5f}, {1, 0}, 0.4f},
      {"zero length works as a point test", {2, 0.5f}, {1, 0}, 0},
      {"zero direction works as a point test", {2, 0.5f}, {0, 0}, 1},
      {"unlimited ray leaves the area", {-7, 0.2f}, {1, 0}, kInfinity},
      {"long ray reaches outside the area", {0, 1}, {1, 0}, 30},
      {"starts outside the area", {-20, 0.5f}, {1, 0}, 30},
      {"not a number", {nan, 0}, {1, 0}, 1},
      {"distance not a number", {0, 0}, {1, 0}, nan},
  };
  // The second mask leaves out the box on layer 3, which the first one includes.
  const LayerMask masks[] = {LayerMask::All(), LayerMask::Bit(0)};
  std::vector<RaycastHit2D> want, got;
  for (LayerMask mask : masks) {
    physics::RayBatch batch;
    // One Begin serves the whole table, including the rays that start or end outside the area.
    batch.Begin(area);
    for (const BatchRay& r : rays) {
      physics::RaycastAll(r.origin, r.dir, r.distance, mask, want);
      int n = batch.RaycastAll(r.origin, r.dir, r.distance, mask, got);
      // The vector still holds the previous ray's hits when it is passed in, so the count must
      // match what is in it afterwards.
      EXPECT_EQ(n, static_cast<int>(got.size())) << r.what;
      ExpectSameHits(want, got, r.what);
    }
  }
}

TEST_F(RayBatchTest, ManyParallelAndScatteredRaysMatchSingleCasts) {
  // The fixed seed repeats the same rays on each run with one standard library; the distributions
  // may give other values with another.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(-7.5f, 7.5f), y(-1.5f, 5.5f), len(0, 2.5f),
      angle(0, 2 * kPi);
  const Vec2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  physics::RayBatch batch;
  std::vector<RaycastHit2D> want, got;
  int withHits = 0;
  for (int i = 0; i < 2000; ++i) {
    if (i % 8 == 0) batch.Begin(area);  // a mover's round of probes
    float a = angle(rng);
    // Odd turns take an axis: i = 1, 3, 5, 7 give axes 0, 1, 2, 3, so a round of eight has each
    // axis once and four scattered directions.
    Vec2 dir = i % 2 ? axes[i / 2 % 4] : Vec2{std::cos(a), std::sin(a)};
    Vec2 origin{x(rng), y(rng)};
    // With origins up to x 7.5 and lengths up to 2.5, a ray can end near x 10, past the area's
    // edge at 8.
    float distance = len(rng);
    physics::RaycastAll(origin, dir, distance, LayerMask::All(), want);
    batch.RaycastAll(origin, dir, distance, LayerMask::All(), got);
    ExpectSameHits(want, got, "ray " + std::to_string(i));
    withHits += want.size() > 1;  // more than the trigger around everything
  }
  EXPECT_GT(withHits, 200);  // the table exercises real hits, not only misses
}

TEST_F(RayBatchTest, SeesChangesMadeAfterTheCollidersWereGathered) {
  physics::RayBatch batch;
  std::vector<RaycastHit2D> want, got;
  // Never calls Begin, so the batch has to pick up each change below by itself. The ray runs along
  // y 0.5 from x -7 to 7.
  auto check = [&](const char* what) {
    physics::RaycastAll({-7, 0.5f}, {1, 0}, 14, LayerMask::All(), want);
    batch.RaycastAll({-7, 0.5f}, {1, 0}, 14, LayerMask::All(), got);
    ExpectSameHits(want, got, what);
  };
  batch.Begin(area);
  check("gathered");
  E().FindObject("Crate")->SetPosition({-6, 0.5f, 0});
  check("a collider moved into the ray by a transform write");
  Box("New", {6, 0.5f});
  check("a collider added");
  // The circle reaches down to y 0.25, so the ray crossed it until now and must lose that hit.
  E().FindObject("Ball")->GetComponent<CircleCollider>()->SetEnabled(false);
  check("a collider disabled");
  E().Remove(E().FindObject("Overlap"));
  E().StepFrames(1);
  check("an object removed and the world stepped");
  // The overload without a mask has to find as many hits as the last check did.
  EXPECT_EQ(physics::RaycastAll({-7, 0.5f}, {1, 0}, 14).size(), got.size());
}

// A plain TEST without the fixture, so this test creates no engine and no physics world.
TEST(RayBatchNoWorld, FindsNothingWithoutAWorld) {
  physics::RayBatch batch;
  // Starts with three entries, so an early return that left the vector alone would fail the last
  // check.
  std::vector<RaycastHit2D> out(3);
  batch.Begin({{0, 0}, {1, 1}});
  EXPECT_EQ(batch.RaycastAll({0, 0}, {1, 0}, 1, LayerMask::All(), out), 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine::testing
