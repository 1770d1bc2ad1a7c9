// The per-frame look for fields written directly on colliders: a write counts as a change
// exactly when the value compares unequal (so 0 and -0 are the same, NaN is never the same).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/detail/world.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Checks how the physics world notices public collider fields that are written without a setter.
// Each row builds a fresh box, circle and polygon, lets them settle, runs its write, then calls
// ScanFields and reads the dirty flag of each shape. A Sync and a second scan then show whether
// the flags go down and stay down.
struct WriteCase {
  const char* what;
  std::function<void(BoxCollider&, CircleCollider&, PolygonCollider&)> write;
  bool boxChanged, circleChanged, polygonChanged;
};

TEST_F(PhysicsTest, DirectFieldWritesAreNoticedWhenTheValueDiffers) {
  const float nan = std::nanf("");
  const WriteCase cases[] = {
      {"nothing written", [](auto&, auto&, auto&) {}, false, false, false},
      {"the same values written again",
       [](BoxCollider& b, CircleCollider& c, PolygonCollider& p) {
         b.size = {2, 1};
         c.radius = 0.5f;
         p.points = {{0, 0}, {1, 0}, {0, 1}};
       },
       false, false, false},
      {"offset moved",
       [](BoxCollider& b, CircleCollider&, PolygonCollider& p) {
         b.offset.x += 0.25f;
         p.offset.y -= 0.25f;
       },
       true, false, true},
      {"zero written as minus zero",
       [](BoxCollider& b, CircleCollider& c, PolygonCollider& p) {
         // These fields hold zero before the write, and 0 == -0 is true for floats, so no flag may
         // rise; a comparison of raw bits would raise all three.
         b.offset = {-0.0f, -0.0f};
         c.bounciness = -0.0f;
         p.bounciness = -0.0f;
       },
       false, false, false},
      {"friction not a number",
       [=](BoxCollider& b, CircleCollider&, PolygonCollider&) { b.friction = nan; }, true, false,
       false},
      {"trigger flag and bounciness written directly",
       [](BoxCollider& b, CircleCollider& c, PolygonCollider&) {
         b.isTrigger = true;
         c.bounciness = 0.5f;
       },
       true, true, false},
      {"size, radius and a point changed",
       [](BoxCollider& b, CircleCollider& c, PolygonCollider& p) {
         b.size.y = 1.5f;
         c.radius = 0.75f;
         // One coordinate goes from 0 to 0.5 while the list keeps its three points, so comparing
         // list lengths alone would miss it.
         p.points[2].x = 0.5f;
       },
       true, true, true},
  };
  for (const WriteCase& k : cases) {
    SCOPED_TRACE(k.what);
    auto* box = Box("Box", {0, 0}, {2, 1})->GetComponent<BoxCollider>();
    auto* circle = Circle("Circle", {4, 0}, 0.5f)->GetComponent<CircleCollider>();
    SceneObject* po = E().CreateObject("Poly");
    po->SetPosition({8, 0, 0});
    auto* poly = po->AddComponent<PolygonCollider>();
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    // Frames run before the write so that building the colliders leaves no dirty flag behind;
    // otherwise the rows that expect false would fail.
    E().StepFrames(2);
    physics_detail::World& w = *physics_detail::Current();
    k.write(*box, *circle, *poly);
    w.ScanFields();
    EXPECT_EQ(physics_detail::Access::Shape(*box)->dirty, k.boxChanged);
    EXPECT_EQ(physics_detail::Access::Shape(*circle)->dirty, k.circleChanged);
    EXPECT_EQ(physics_detail::Access::Shape(*poly)->dirty, k.polygonChanged);
    // Once brought up to date, only a value that never equals itself keeps counting.
    w.Sync();
    w.ScanFields();
    EXPECT_EQ(physics_detail::Access::Shape(*box)->dirty, std::isnan(box->friction));
    EXPECT_FALSE(physics_detail::Access::Shape(*circle)->dirty);
    EXPECT_FALSE(physics_detail::Access::Shape(*poly)->dirty);
    // The next row reuses these names and positions, so the objects go and a frame runs to finish
    // the removal.
    E().Remove(box->Owner());
    E().Remove(circle->Owner());
    E().Remove(po);
    E().StepFrames(1);
  }
}

}  // namespace
}  // namespace engine::testing
