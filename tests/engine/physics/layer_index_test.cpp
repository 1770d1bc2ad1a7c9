// Queries whose mask selects few colliders test those directly instead of walking the tree:
// every query kind must give exactly what the tree walk gives in the same world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/detail/world.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

RaycastHit2D OnlyCollider(Collider* c) {
  RaycastHit2D h;
  h.collider = c;
  return h;
}

std::vector<RaycastHit2D> OnlyColliders(const std::vector<Collider*>& cs) {
  std::vector<RaycastHit2D> out;
  for (Collider* c : cs) out.push_back(OnlyCollider(c));
  return out;
}

// One query of every kind from the same origin, direction and size.
struct Probe {
  Vec2 origin, dir;
  float distance, size;
};
using QueryFn = std::function<std::vector<RaycastHit2D>(const Probe&, LayerMask)>;
struct QueryKind {
  const char* name;
  QueryFn run;
};

const QueryKind kKinds[] = {
    {"Raycast",
     [](const Probe& p, LayerMask m) {
       RaycastHit2D h = physics::Raycast(p.origin, p.dir, p.distance, m);
       return h ? std::vector<RaycastHit2D>{h} : std::vector<RaycastHit2D>{};
     }},
    {"RaycastAll", [](const Probe& p,
                      LayerMask m) { return physics::RaycastAll(p.origin, p.dir, p.distance, m); }},
    {"Linecast",
     [](const Probe& p, LayerMask m) {
       RaycastHit2D h = physics::Linecast(p.origin, p.origin + p.dir * p.distance, m);
       return h ? std::vector<RaycastHit2D>{h} : std::vector<RaycastHit2D>{};
     }},
    {"CircleCast",
     [](const Probe& p, LayerMask m) {
       RaycastHit2D h = physics::CircleCast(p.origin, p.size, p.dir, p.distance, m);
       return h ? std::vector<RaycastHit2D>{h} : std::vector<RaycastHit2D>{};
     }},
    {"CircleCastAll",
     [](const Probe& p, LayerMask m) {
       return physics::CircleCastAll(p.origin, p.size, p.dir, p.distance, m);
     }},
    {"CircleCastAll radius 0",
     [](const Probe& p, LayerMask m) {
       return physics::CircleCastAll(p.origin, 0, p.dir, p.distance, m);
     }},
    {"BoxCast",
     [](const Probe& p, LayerMask m) {
       RaycastHit2D h = physics::BoxCast(p.origin, {p.size, p.size * 2}, 20, p.dir, p.distance, m);
       return h ? std::vector<RaycastHit2D>{h} : std::vector<RaycastHit2D>{};
     }},
    {"BoxCastAll",
     [](const Probe& p, LayerMask m) {
       return physics::BoxCastAll(p.origin, {p.size * 2, p.size}, 0, p.dir, p.distance, m);
     }},
    {"OverlapPoint",
     [](const Probe& p, LayerMask m) {
       Collider* c = physics::OverlapPoint(p.origin, m);
       return c ? std::vector<RaycastHit2D>{OnlyCollider(c)} : std::vector<RaycastHit2D>{};
     }},
    {"OverlapCircle",
     [](const Probe& p, LayerMask m) {
       Collider* c = physics::OverlapCircle(p.origin, p.size * 1.5f, m);
       return c ? std::vector<RaycastHit2D>{OnlyCollider(c)} : std::vector<RaycastHit2D>{};
     }},
    {"OverlapCircleAll",
     [](const Probe& p, LayerMask m) {
       return OnlyColliders(physics::OverlapCircleAll(p.origin, p.size * 1.5f, m));
     }},
    {"OverlapBox",
     [](const Probe& p, LayerMask m) {
       Collider* c = physics::OverlapBox(p.origin, {p.size * 2, p.size}, 35, m);
       return c ? std::vector<RaycastHit2D>{OnlyCollider(c)} : std::vector<RaycastHit2D>{};
     }},
    {"OverlapBoxAll",
     [](const Probe& p, LayerMask m) {
       return OnlyColliders(physics::OverlapBoxAll(p.origin, {p.size, p.size * 3}, 0, m));
     }},
};

// A floor of many tiles on layer 0 (so wide masks walk the tree) and a few colliders on the
// sensor layers 5 and 6: boxes (two overlapping, one turned), a circle, a trigger, a
// disabled box, and a concave polygon in pieces on layer 7.
class LayerIndexTest : public PhysicsTest {
 protected:
  LayerIndexTest() {
    for (int i = 0; i < 24; ++i) Box("Tile" + std::to_string(i), {-12.0f + i, -0.5f});
    Box("Sign", {1, 1}, {1, 2}, 5);
    Box("SignTwin", {1.4f, 1.2f}, {1, 1}, 5);
    Box("Turned", {-3, 2}, {2, 0.5f}, 5)->SetEulerAngles({0, 0, 30});
    Circle("Ball", {4, 1.5f}, 0.75f, 6);
    Box("Zone", {-1, 1.5f}, {3, 3}, 6, true);
    Box("Off", {2.5f, 3}, {1, 1}, 5)->GetComponent<BoxCollider>()->SetEnabled(false);
    SceneObject* poly = E().CreateObject("Poly");
    poly->SetPosition({6, 3, 0});
    poly->SetLayer(7);
    poly->AddComponent<PolygonCollider>()->points = {{-1, 0}, {1, 0}, {1, 1}, {0, 0.3f}, {-1, 1}};
    E().StepFrames(1);
  }

  // Every kind, mask and probe, indexed and by the tree walk; returns the cases with hits.
  int CompareAll(const std::vector<Probe>& probes, const std::string& state) {
    const LayerMask masks[] = {
        LayerMask::Bit(5), LayerMask::Bit(6), LayerMask::Bit(5) | LayerMask::Bit(6),
        LayerMask::Bit(7), LayerMask::Bit(9), LayerMask::All()};
    physics_detail::World* w = physics_detail::Current();
    int withHits = 0;
    for (size_t pi = 0; pi < probes.size(); ++pi)
      for (const QueryKind& kind : kKinds)
        for (LayerMask mask : masks) {
          std::vector<RaycastHit2D> got = kind.run(probes[pi], mask);
          w->fewProxies = 0;
          std::vector<RaycastHit2D> want = kind.run(probes[pi], mask);
          w->fewProxies = 16;
          ExpectSameHits(want, got,
                         state + ": " + kind.name + " mask " + std::to_string(mask.value) +
                             " probe " + std::to_string(pi));
          withHits += !want.empty();
        }
    return withHits;
  }

  std::vector<Probe> Probes(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-6, 8), y(-1, 5), len(0, 4), angle(0, 2 * kPi),
        size(0.05f, 1);
    const float nan = std::nanf("");
    std::vector<Probe> out = {
        {{1.2f, 1.1f}, {1, 0}, 2, 0.3f},        // starts inside the two overlapping boxes
        {{1, 4}, {0, -1}, 5, 0.2f},             // down through both onto the floor
        {{-6, 1.5f}, {1, 0}, kInfinity, 0.4f},  // unlimited, across everything
        {{4, 1.5f}, {0, 0}, 1, 0.5f},           // no direction: an overlap at the start
        {{-1, 1.5f}, {0, 1}, 0, 0.1f},          // zero distance inside the trigger
        {{nan, 1}, {1, 0}, 1, 0.5f},            // unusable
    };
    for (int i = 0; i < count; ++i) {
      float a = angle(rng);
      out.push_back({{x(rng), y(rng)}, {std::cos(a), std::sin(a)}, len(rng), size(rng)});
    }
    return out;
  }
};

TEST_F(LayerIndexTest, EveryQueryKindMatchesTheTreeWalk) {
  EXPECT_GT(CompareAll(Probes(60, 3), "as built"), 400);
  EXPECT_NE(physics_detail::Current()->layerIndex.epoch, 0u);  // the index was used
}

TEST_F(LayerIndexTest, FollowsLayerChangesAddsRemovalsAndEnables) {
  std::vector<Probe> probes = Probes(25, 11);
  SceneObject* sign = E().FindObject("Sign");
  sign->SetLayer(6);
  CompareAll(probes, "a collider moved to another sensor layer");
  E().FindObject("Tile3")->SetLayer(5);
  CompareAll(probes, "a floor tile moved onto a sensor layer");
  E().FindObject("Off")->GetComponent<BoxCollider>()->SetEnabled(true);
  CompareAll(probes, "a collider enabled");
  E().FindObject("Ball")->SetActive(false);
  CompareAll(probes, "an object deactivated");
  Circle("New", {0, 2.5f}, 0.5f, 5);
  CompareAll(probes, "a collider added");
  E().FindObject("Zone")->GetComponent<BoxCollider>()->SetTrigger(false);
  CompareAll(probes, "a trigger made solid");
  sign->SetPosition({-2, 1, 0});
  CompareAll(probes, "a collider moved by a transform write");
  E().Remove(E().FindObject("SignTwin"));
  E().StepFrames(1);
  CompareAll(probes, "an object removed and the world stepped");
  for (int i = 0; i < 20; ++i)
    Box("Crowd" + std::to_string(i), {-5.0f + i * 0.5f, 3.5f}, {0.4f, 0.4f}, 6);
  CompareAll(probes, "a sensor layer grown past the direct test");
  // Layer 5 alone: the turned box, the enabled box, the tile and the new circle.
  EXPECT_EQ(physics::OverlapCircleAll({0, 1}, 20, LayerMask::Bit(5)).size(), 4u);
  EXPECT_EQ(physics::OverlapCircleAll({0, 1}, 20, LayerMask::Bit(6)).size(),
            22u);  // the sign, the zone, the crowd
}

TEST_F(LayerIndexTest, NearestTieFromInsideTwoCollidersMatchesTheTreeWalk) {
  // Starting inside both overlapping boxes gives two hits at distance 0.
  physics_detail::World* w = physics_detail::Current();
  RaycastHit2D got = physics::Raycast({1.2f, 1.1f}, {1, 0}, 3, LayerMask::Bit(5));
  w->fewProxies = 0;
  RaycastHit2D want = physics::Raycast({1.2f, 1.1f}, {1, 0}, 3, LayerMask::Bit(5));
  w->fewProxies = 16;
  ASSERT_TRUE(want);
  EXPECT_EQ(want.collider, got.collider);
  EXPECT_EQ(got.distance, 0);
}

}  // namespace
}  // namespace engine::testing
