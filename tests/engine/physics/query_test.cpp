/*
 * Checks the physics queries: rays, lines, swept circles and boxes, and overlap tests. Most tests
 * lay out a few colliders, run a query and compare the hits as text, where Names joins object
 * names and distances in the order returned, so a wrong order fails as surely as a wrong hit.
 * Other tests change objects between queries to show when a change becomes visible, mirror and
 * scale them, or build several engines in turn. Expected distances follow from the positions, a
 * unit box reaching 0.5 to each side of its centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

std::string Names(const std::vector<RaycastHit2D>& hits) {
  std::string s;
  for (auto& h : hits) {
    if (!s.empty()) s += " ";
    // snprintf cuts off what doesn't fit, so object names in these tests have to stay short.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s@%.2f", h.Object()->Name().c_str(), h.distance);
    s += buf;
  }
  return s;
}

std::string Names(const std::vector<Collider*>& cs) {
  std::string s;
  for (auto* c : cs) s += (s.empty() ? "" : " ") + c->Owner()->Name();
  return s;
}

// A row of unit boxes along y = 0: A at 1, B at 3 (layer 5), C at 5, a trigger T at 7, and
// a disabled collider D at 9 and an inactive object I at 11 that queries never see.
class RowTest : public PhysicsTest {
 protected:
  // Runs after the base constructor, which has already made the engine and installed physics.
  RowTest() {
    Box("A", {1, 0});
    Box("B", {3, 0}, {1, 1}, 5);
    Box("C", {5, 0});
    Box("T", {7, 0}, {1, 1}, 0, true);
    Box("D", {9, 0})->GetComponent<BoxCollider>()->SetEnabled(false);
    Box("I", {11, 0})->SetActive(false);
  }
};

struct RayCase {
  const char* what;
  Vec2 origin, dir;
  float distance;
  LayerMask mask;
  // The hits as Names prints them, nearest first; empty for a miss.
  const char* expect;
};

// From x = -1 the faces of A, B, C and T lie at 0.5, 2.5, 4.5 and 6.5, hence 1.50, 3.50, 5.50 and
// 7.50. A direction of {4, 0} with length 4 still ends at x = 3 and finds A and B, because length
// counts in world units and not in multiples of the direction.
TEST_F(RowTest, RaycastAllTable) {
  const LayerMask all = LayerMask::All();
  const RayCase cases[] = {
      {"unlimited, sorted, trigger included",
       {-1, 0},
       {1, 0},
       kInfinity,
       all,
       "A@1.50 B@3.50 C@5.50 T@7.50"},
      {"origin inside B reports B at 0 first",
       {3, 0},
       {1, 0},
       kInfinity,
       all,
       "B@0.00 C@1.50 T@3.50"},
      {"origin on B's face pointing in", {2.5f, 0}, {1, 0}, 10, all, "B@0.00 C@2.00 T@4.00"},
      {"finite length stops early", {-1, 0}, {1, 0}, 4, all, "A@1.50 B@3.50"},
      {"length exactly to a face", {-1, 0}, {1, 0}, 1.5f, all, "A@1.50"},
      {"mask drops layer 5",
       {-1, 0},
       {1, 0},
       kInfinity,
       ~LayerMask::Bit(5),
       "A@1.50 C@5.50 T@7.50"},
      {"direction is normalised", {-1, 0}, {4, 0}, 4, all, "A@1.50 B@3.50"},
      {"backwards", {8, 0}, {-1, 0}, kInfinity, all, "T@0.50 C@2.50 B@4.50 A@6.50"},
      {"zero direction is a point test", {3.2f, 0.1f}, {0, 0}, 5, all, "B@0.00"},
      {"zero length is a point test", {5, 0}, {1, 0}, 0, all, "C@0.00"},
      {"negative length is a point test", {1, 0}, {1, 0}, -3, all, "A@0.00"},
      {"miss above", {-1, 2}, {1, 0}, kInfinity, all, ""},
      {"nothing behind the world", {-1, 0}, {-1, 0}, kInfinity, all, ""},
      {"NaN origin", {NAN, 0}, {1, 0}, 5, all, ""},
      {"NaN direction", {0, 0}, {NAN, 1}, 5, all, ""},
      {"NaN length", {-1, 0}, {1, 0}, NAN, all, ""},
      {"infinite direction", {-1, 0}, {kInfinity, 0}, 5, all, ""},
      {"huge finite length", {-1, 0}, {1, 0}, 1e30f, all, "A@1.50 B@3.50 C@5.50 T@7.50"},
  };
  // Shared by all cases on purpose: each call has to replace the hits of the one before, and a
  // case that expects a miss would show any left over.
  std::vector<RaycastHit2D> out;
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    physics::RaycastAll(c.origin, c.dir, c.distance, c.mask, out);
    EXPECT_EQ(Names(out), c.expect);
    // The form that returns a vector must agree with the one that fills the caller's.
    EXPECT_EQ(Names(physics::RaycastAll(c.origin, c.dir, c.distance, c.mask)), c.expect);
    // A single ray must pick the same collider as the front of the sorted list, and convert to
    // false when that list is empty.
    RaycastHit2D first = physics::Raycast(c.origin, c.dir, c.distance, c.mask);
    if (out.empty()) {
      EXPECT_FALSE(first);
    } else {
      ASSERT_TRUE(first);
      EXPECT_EQ(first.collider, out.front().collider);
      EXPECT_FLOAT_EQ(first.distance, out.front().distance);
    }
  }
}

TEST_F(RowTest, HitPointsNormalsAndFractions) {
  auto hits = physics::RaycastAll({3, 0}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 3u);
  // Starting inside: the start point, the normal against the query, distance and fraction 0.
  EXPECT_EQ(hits[0].point, (Vec2{3, 0}));
  EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_NEAR(hits[1].point.x, 4.5f, 1e-5f);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-5f);
  // Fraction is distance over query length: C's face at 4.5 is 1.5 from the start, and 1.5 / 10 =
  // 0.15.
  EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-5f);
  auto down = physics::Raycast({5, 3}, {0, -1});
  ASSERT_TRUE(down);
  EXPECT_EQ(down.Object()->Name(), "C");
  EXPECT_NEAR(down.point.y, 0.5f, 1e-5f);
  EXPECT_NEAR(down.normal.y, 1, 1e-5f);
  EXPECT_EQ(down.fraction, 0);  // unlimited
}

TEST_F(RowTest, LinecastsShapeCastsAndOverlaps) {
  EXPECT_EQ(Names(physics::LinecastAll({-1, 0}, {5, 0})), "A@1.50 B@3.50 C@5.50");
  // Going left from x = 6 the line starts between C and T, so the first face met is C's right one
  // at 5.5.
  EXPECT_EQ(physics::Linecast({6, 0}, {0, 0}).Object()->Name(), "C");
  EXPECT_FALSE(physics::Linecast({6, 2}, {0, 2}));
  // Equal end points turn the line into a point test.
  EXPECT_EQ(Names(physics::LinecastAll({3, 0}, {3, 0})), "B@0.00");

  // A circle of radius 0.25 swept from x = -1 meets A's face at 0.5 - 0.25 = 1.25.
  auto cc = physics::CircleCastAll({-1, 0}, 0.25f, {1, 0}, 5);
  // After 5 units the circle's centre is at x = 4 and its rim at 4.25, just short of C's face at
  // 4.5, so only A and B are hit.
  ASSERT_EQ(cc.size(), 2u);
  EXPECT_NEAR(cc[0].distance, 1.25f, 0.02f);
  EXPECT_EQ(cc[0].Object()->Name(), "A");
  EXPECT_NEAR(cc[0].normal.x, -1, 1e-3f);
  EXPECT_EQ(cc[1].Object()->Name(), "B");
  EXPECT_NEAR(physics::CircleCast({-1, 0}, 0.25f, {1, 0}, 5).distance, 1.25f, 0.02f);
  // A travel of 1.2 ends before the contact at 1.25.
  EXPECT_FALSE(physics::CircleCast({-1, 0}, 0.25f, {1, 0}, 1.2f));
  auto bc = physics::BoxCastAll({5, 3}, {0.5f, 0.5f}, 0, {0, -1}, 5);
  ASSERT_EQ(bc.size(), 1u);
  // The top of C is at 0.5 and the box reaches 0.25 below its centre, so it travels 3 - 0.5 - 0.25
  // = 2.25.
  EXPECT_NEAR(bc[0].distance, 2.25f, 0.02f);
  EXPECT_NEAR(bc[0].normal.y, 1, 1e-3f);
  EXPECT_EQ(physics::BoxCast({5, 3}, {0.5f, 0.5f}, 45, {0, -1}, 0.1f).collider, nullptr);

  // Zero travel works as an overlap test; touching counts, a hair's gap does not.
  EXPECT_EQ(Names(physics::CircleCastAll({2, 0}, 0.6f, {0, 0}, 0)), "A@0.00 B@0.00");
  EXPECT_EQ(Names(physics::OverlapCircleAll({2, 0}, 0.6f)), "A B");
  // Each neighbour is 0.5 away from x = 2, so a radius of 0.49 misses both by 0.01.
  EXPECT_EQ(Names(physics::OverlapCircleAll({2, 0}, 0.49f)), "");
  EXPECT_EQ(Names(physics::OverlapCircleAll({2, 0}, 0.6f, ~LayerMask::Bit(5))), "A");
  EXPECT_EQ(Names(physics::OverlapBoxAll({6, 0}, {2.2f, 0.2f}, 0)), "C T");
  // A width of 1.0 spans 5.5 to 6.5 and exactly touches C and T; the 0.9 below leaves a gap of
  // 0.05 on each side.
  EXPECT_EQ(Names(physics::OverlapBoxAll({6, 0}, {1.0f, 0.2f}, 0)), "C T");
  EXPECT_EQ(Names(physics::OverlapBoxAll({6, 0}, {0.9f, 0.2f}, 0)), "");
  // Turned by 90 degrees, the 1.2 height lies along x and spans 5.4 to 6.6. If the angle were
  // ignored, the 0.2 width would reach neither box.
  EXPECT_EQ(Names(physics::OverlapBoxAll({6, 0}, {0.2f, 1.2f}, 90)), "C T");
  // The box spans 7.75 to 10.25, between T's end at 7.5 and I's start at 10.5, so D is the sole
  // candidate.
  EXPECT_EQ(physics::OverlapBox({9, 0}, {2.5f, 3}, 0), nullptr);  // D is disabled
  EXPECT_EQ(physics::OverlapCircle({11, 0}, 1), nullptr);         // I is inactive
  EXPECT_EQ(physics::OverlapPoint({7.2f, 0.4f})->Owner()->Name(), "T");
  EXPECT_EQ(physics::OverlapPoint({7.2f, 0.4f}, ~LayerMask::Bit(0)), nullptr);
  EXPECT_EQ(physics::OverlapPoint({6, 0}), nullptr);
  // The sweep starts overlapping C, so it reports the start as for rays: distance 0, the circle's
  // own centre as the point and a normal against the travel.
  auto inside = physics::CircleCast({5.1f, 0}, 0.1f, {1, 0}, 3);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.point, (Vec2{5.1f, 0}));
  EXPECT_EQ(inside.normal, (Vec2{-1, 0}));

  // Bad input never reaches Box2D.
  EXPECT_TRUE(physics::CircleCastAll({NAN, 0}, 1, {1, 0}, 1).empty());
  // A radius that is not a number gives no hits, unlike a negative one, which counts as zero
  // further down.
  EXPECT_TRUE(physics::CircleCastAll({0, 0}, NAN, {1, 0}, 1).empty());
  EXPECT_TRUE(physics::BoxCastAll({0, 0}, {NAN, 1}, 0, {1, 0}, 1).empty());
  EXPECT_EQ(Names(physics::BoxCastAll({1, 0}, {0, 0}, 0, {0, 0}, 0)), "A@0.00");
  // A circle without radius is a ray, exactly.
  EXPECT_EQ(Names(physics::CircleCastAll({-1, 0}, -2, {1, 0}, kInfinity)),
            "A@1.50 B@3.50 C@5.50 T@7.50");
  EXPECT_EQ(Names(physics::CircleCastAll({1, 0}, 0, {0, 0}, 0)), "A@0.00");
}

// Setters and scene changes must be visible to the very next query, without a frame between them.
// A direct field write is given until the next frame, as the last block shows.
TEST_F(PhysicsTest, QueriesSeeChangesMadeAMomentEarlier) {
  SceneObject* a = Box("A", {0, 0});
  // Casts anew on each call, so no result is carried over from before a change.
  auto hit = [] { return physics::Raycast({-5, 0}, {1, 0}); };
  ASSERT_TRUE(hit());
  EXPECT_NEAR(hit().distance, 4.5f, 1e-5f);
  a->SetPosition({2, 0, 0});
  EXPECT_NEAR(hit().distance, 6.5f, 1e-5f);
  a->SetLocalScale({3, 1, 1});
  // Three times the width puts the left face at 2 - 1.5 = 0.5, which is 5.5 from the ray's start.
  EXPECT_NEAR(hit().distance, 5.5f, 1e-5f);
  a->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(hit());
  a->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(hit());
  a->SetLayer(3);
  EXPECT_FALSE(physics::Raycast({-5, 0}, {1, 0}, kInfinity, LayerMask::Bit(0)));
  EXPECT_TRUE(physics::Raycast({-5, 0}, {1, 0}, kInfinity, LayerMask::Bit(3)));
  a->SetActive(false);
  EXPECT_FALSE(hit());
  a->SetActive(true);
  EXPECT_TRUE(hit());
  // A parent's move carries the child's collider.
  SceneObject* parent = E().CreateObject("P");
  a->SetParent(parent);
  parent->SetPosition({0, 10, 0});
  EXPECT_FALSE(hit());
  EXPECT_TRUE(physics::Raycast({-5, 10}, {1, 0}));
  // Removing the parent takes the child and its collider along, so a must not be used after this.
  E().Remove(parent);
  EXPECT_FALSE(physics::Raycast({-5, 10}, {1, 0}));
  // A field written directly reaches queries by the next frame.
  SceneObject* b = Box("B", {0, -5});
  b->GetComponent<BoxCollider>()->size = {4, 1};
  E().StepFrames(1);
  // The new width of 4 puts the left face at -2, 3 from the start; the old unit box would give
  // 4.5.
  EXPECT_NEAR(physics::Raycast({-5, -5}, {1, 0}).distance, 3, 1e-5f);
}

// The object stands at x = 10 with its collider offset by 1, so the centre belongs at 11, or at 9
// when mirrored. A negative scale and a half turn each flip the offset, and together they cancel.
// Sizes must stay positive, since flipped bounds would have min above max.
TEST_F(PhysicsTest, MirroringMovesOffsetsAndKeepsBoundsPositive) {
  struct Case {
    const char* what;
    Vec3 scale;
    Vec3 euler;
    float expectCentreX;
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, {0, 0, 0}, 11},
      {"negative x scale", {-1, 1, 1}, {0, 0, 0}, 9},
      {"half turn about y", {1, 1, 1}, {0, 180, 0}, 9},
      {"both cancel", {-1, 1, 1}, {0, 180, 0}, 11},
      {"double size", {2, 2, 1}, {0, 0, 0}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* o = E().CreateObject("M");
    o->SetPosition({10, 0, 0});
    o->SetLocalScale(c.scale);
    o->SetEulerAngles(c.euler);
    auto* b = o->AddComponent<BoxCollider>();
    b->offset = {1, 0};
    b->size = {1, 2};
    Bounds2 bb = b->GetBounds();
    EXPECT_NEAR(bb.Center().x, c.expectCentreX, 1e-4f);
    EXPECT_GT(bb.Size().x, 0);
    EXPECT_GT(bb.Size().y, 0);
    EXPECT_NEAR(bb.Size().y, 2 * std::fabs(c.scale.y), 1e-4f);
    // Aimed at the expected centre to show that the world's shape moved with the bounds, with no
    // frame stepped since the offset and size were written.
    auto hit = physics::Raycast({c.expectCentreX, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, b);
    EXPECT_NEAR(hit.point.y, bb.max.y, 1e-4f);
    // Later cases reuse the same spot, where a leftover box could take the ray meant for the new
    // one.
    E().Remove(o);
  }
  SceneObject* r = E().CreateObject("R");
  r->SetEulerAngles({0, 0, 45});
  auto* b = r->AddComponent<BoxCollider>();
  Bounds2 bb = b->GetBounds();
  // A unit box turned by 45 degrees is as wide as its diagonal, 1.414. Its corner points at the
  // ray, so the hit comes at 5 - 0.707.
  EXPECT_NEAR(bb.Size().x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(physics::Raycast({-5, 0}, {1, 0}).distance, 5 - std::sqrt(0.5f), 1e-4f);
  // Unlike the bounds, the world size leaves rotation out and stays 1 by 1.
  EXPECT_EQ(b->WorldSize(), (Vec2{1, 1}));
}

TEST_F(PhysicsTest, OtherShapes) {
  Circle("C", {0, 0}, 1);
  SceneObject* p = E().CreateObject("P");
  p->SetPosition({10, 0, 0});
  // A concave L from content: split into convex pieces, still one collider to queries.
  p->AddComponent<PolygonCollider>()->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  SceneObject* e = E().CreateObject("E");
  e->AddComponent<EdgeCollider>()->points = {{20, 0}, {22, 0}, {24, 2}};
  // Lets the radius and point fields, written directly, reach the world before the queries.
  E().StepFrames(1);
  // At y = 0.5 the unit circle begins at x = -0.866, giving 4.13 from -5. The edge climbs from
  // {22, 0} to {24, 2} and is at 22.5 there, giving 27.50.
  EXPECT_EQ(Names(physics::RaycastAll({-5, 0.5f}, {1, 0}, 40)), "C@4.13 P@15.00 E@27.50");
  // Starts inside the notch and meets the upright arm's face at x = 11, one unit away.
  EXPECT_EQ(Names(physics::RaycastAll({12, 2}, {-1, 0}, 40)), "P@1.00");
  // The notch of the L is empty.
  EXPECT_EQ(physics::OverlapPoint({12, 2}), nullptr);
  EXPECT_EQ(physics::OverlapPoint({10.5f, 2.5f})->Owner(), p);
  EXPECT_EQ(physics::OverlapPoint({0.3f, 0.3f})->Owner()->Name(), "C");
  // Edges have no inside, but rays hit them from both sides.
  EXPECT_EQ(Names(physics::RaycastAll({23, -1}, {0, 1}, 5)), "E@2.00");
  EXPECT_EQ(Names(physics::RaycastAll({23, 5}, {0, -1}, 5)), "E@4.00");
}

TEST_F(PhysicsTest, BadPolygonIsReportedAndSkipped) {
  SceneObject* p = E().CreateObject("Bad");
  // Three points on one line enclose no area. The ray below would cross that line at {0.5, 0.5},
  // so a miss shows that no shape was made from it.
  p->AddComponent<PolygonCollider>()->points = {{0, 0}, {1, 1}, {2, 2}};
  E().StepFrames(1);
  EXPECT_FALSE(physics::Raycast({-5, 0.5f}, {1, 0}));
}

// The first call finds four hits and the later ones four or two, so the storage never has to grow.
// An unchanged data pointer shows that the vector is cleared and refilled, not replaced, which
// callers that cast each frame depend on.
TEST_F(RowTest, VectorFormReusesItsStorage) {
  std::vector<RaycastHit2D> out;
  physics::RaycastAll({-1, 0}, {1, 0}, kInfinity, LayerMask::All(), out);
  const RaycastHit2D* data = out.data();
  for (int i = 0; i < 100; ++i) {
    physics::RaycastAll({-1, 0}, {1, 0}, kInfinity, LayerMask::All(), out);
    physics::RaycastAll({3, 0}, {1, 0}, 2, LayerMask::All(), out);
  }
  EXPECT_EQ(out.data(), data);
}

// Installs physics by hand instead of using the fixture, because the time before installation
// matters here. Three rounds are needed since a setting that leaks from one engine to the next can
// show only from the second round on.
TEST(PhysicsEngines, EachEngineHasItsOwnWorld) {
  EngineSettings s;
  s.loadPrefs = false;
  for (int round = 0; round < 3; ++round) {
    Engine e(s);
    // Made before there is a world; InstallPhysics has to pick up colliders that already exist,
    // which the ray after it confirms.
    SceneObject* early = e.CreateObject("Early");
    early->AddComponent<BoxCollider>();
    // No world yet: nothing is found, nothing breaks.
    EXPECT_FALSE(physics::Raycast({-5, 0}, {1, 0}));
    EXPECT_TRUE(physics::RaycastAll({-5, 0}, {1, 0}).empty());
    // Set without a world, this must not carry over: the gravity checked after installation is the
    // default.
    physics::SetGravity({0, 1});
    InstallPhysics(e);
    InstallPhysics(e);  // again: keeps the world
    EXPECT_EQ(physics::Gravity(), (Vec2{0, -9.81f}));
    EXPECT_TRUE(physics::GetLayerCollision(1, 2));
    physics::SetLayerCollision(1, 2, false);  // reset by the next engine's world
    ASSERT_TRUE(physics::Raycast({-5, 0}, {1, 0}));
    EXPECT_EQ(physics::Raycast({-5, 0}, {1, 0}).Object(), early);
    SceneObject* body = e.CreateObject("Body");
    body->AddComponent<CircleCollider>();
    body->AddComponent<Rigidbody>();
    e.StepFrames(5);
    // The engine goes with every collider and body still in the world.
  }
}

}  // namespace
}  // namespace engine::testing
