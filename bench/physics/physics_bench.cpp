// Physics benchmarks: all-hits ray casts against raw Box2D in the same run, the trigger pass,
// a world step with resting dynamic bodies, a mover's batched probes and sensor queries. Prints
// each figure next to its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// `angle` is in radians and `half` holds half extents, the forms Box2D takes directly; the
// engine's benchmark converts both.
struct LevelBox {
  Vec2 pos, half;
  float angle;
  bool kinematic;
};

// 2,000 static boxes and 200 kinematic ones over a 400 x 100 area, 10 % of them rotated.
std::vector<LevelBox> LevelBoxes() {
  // The fixed seed gives both ray benchmarks the same boxes, which makes their times comparable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 400), y(0, 100), hx(0.25f, 1.5f), hy(0.25f, 1.0f),
      u(0, 1);
  std::vector<LevelBox> out;
  // Braced initializers are evaluated left to right, so the random draws come in a fixed order. A
  // second number is drawn for the angle only when the first is below 0.1, giving up to 3 radians.
  // Indices 2000 to 2199 become the kinematic boxes.
  for (int i = 0; i < 2200; ++i)
    out.push_back(
        {{x(rng), y(rng)}, {hx(rng), hy(rng)}, u(rng) < 0.1f ? u(rng) * 3.0f : 0, i >= 2000});
  return out;
}

struct Ray {
  Vec2 origin, dir;
};

// Directions are unit vectors, so a cast's length is in world units. The generator is separate
// from the level's, so changing the boxes leaves the rays as they are.
std::vector<Ray> Rays(int n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(0, 400), y(0, 100), a(0, 2 * kPi);
  std::vector<Ray> out;
  for (int i = 0; i < n; ++i) {
    float t = a(rng);
    out.push_back({{x(rng), y(rng)}, {std::cos(t), std::sin(t)}});
  }
  return out;
}

EngineSettings Settings() {
  EngineSettings s;
  s.loadPrefs = false;
  return s;
}

// Sits on volumes and movers alike, so that trigger callbacks land in real overrides whose tiny
// bodies add little to the time measured.
class CountingReceiver : public Component {
 public:
  int events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

// --- 1. all-hits rays, length 10 ---

void BM_RaycastAllOurs(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  for (const LevelBox& b : LevelBoxes()) {
    SceneObject* o = e.CreateObject("Box");
    o->SetPosition({b.pos.x, b.pos.y, 0});
    // Euler angles are in degrees here: 1 radian becomes about 57.3.
    o->SetEulerAngles({0, 0, b.angle * kRad2Deg});
    // The collider takes full extents: a half width of 1.5 becomes a width of 3.
    o->AddComponent<BoxCollider>()->size = b.half * 2;
    if (b.kinematic) o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  }
  // Run ahead of the timed loop, so that first-frame work on the 2,200 new objects stays out of
  // the figure.
  e.StepFrames(2);
  auto rays = Rays(4096);
  std::vector<RaycastHit2D> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    // The mask wraps the index because 4,096 is a power of two: index 4095 stays 4095 and 4096
    // becomes 0. Another number of rays needs another mask, in both ray benchmarks.
    const Ray& r = rays[i++ & 4095];
    total += physics::RaycastAll(r.origin, r.dir, 10, LayerMask::All(), hits);
    benchmark::DoNotOptimize(hits.data());
  }
  // Both ray benchmarks report this average; a clear difference between them would mean that they
  // are not doing the same work.
  state.counters["hits/ray"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_RaycastAllOurs);

struct RawHit {
  b2Fixture* fixture;
  float fraction;
  b2Vec2 point, normal;
};
struct RawAll : b2RayCastCallback {
  std::vector<RawHit>* out;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    out->push_back({f, frac, p, n});
    // Returning 1 lets the ray go on at full length, so every fixture on it is reported. Returning
    // the fraction would clip the ray at this hit, and 0 would end it.
    return 1;
  }
};

void BM_RaycastAllRawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  for (const LevelBox& b : LevelBoxes()) {
    b2BodyDef def;
    def.type = b.kinematic ? b2_kinematicBody : b2_staticBody;
    def.position.Set(b.pos.x, b.pos.y);
    def.angle = b.angle;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape s;
    s.SetAsBox(b.half.x, b.half.y);
    body->CreateFixture(&s, 0);
  }
  // Static bodies and kinematic ones without velocity ignore gravity, so the step leaves the level
  // where it was built.
  world.Step(1 / 60.0f, 8, 3);
  auto rays = Rays(4096);
  std::vector<RawHit> hits;
  RawAll cb;
  cb.out = &hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 4095];
    // Clearing keeps the vector's storage, so the loop stops allocating once it has met its
    // largest hit count.
    hits.clear();
    b2Vec2 p1(r.origin.x, r.origin.y);
    b2Vec2 p2 = p1 + 10.0f * b2Vec2(r.dir.x, r.dir.y);
    world.RayCast(&cb, p1, p2);
    // Box2D reports fixtures in no order of distance, so sorting them is part of the timed work.
    std::sort(hits.begin(), hits.end(),
              [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/ray"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_RaycastAllRawBox2D);

// --- 2. the trigger pass: 1,000 volumes, 200 kinematic movers ---

void BM_TriggerPass(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(0, 400), y(0, 100), s(0.5f, 3), u(-1, 1);
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = e.CreateObject("Volume");
    o->SetPosition({x(rng), y(rng), 0});
    auto* b = o->AddComponent<BoxCollider>();
    b->size = {s(rng), s(rng)};
    b->SetTrigger(true);
    o->AddComponent<CountingReceiver>();
  }
  struct Mover {
    SceneObject* o;
    Vec2 v;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = e.CreateObject("Mover");
    o->SetPosition({x(rng), y(rng), 0});
    o->AddComponent<BoxCollider>()->size = {1, 1.5f};
    o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    o->AddComponent<CountingReceiver>();
    // Velocities reach 2 units per second on either axis, which is at most 0.04 units per step of
    // 0.02 s.
    movers.push_back({o, {2 * u(rng), 2 * u(rng)}});
  }
  e.StepFrames(2);
  physics_detail::World& w = *physics_detail::Current();
  size_t pairs = 0;
  bool passOnly = state.range(0) == 1;
  for (auto _ : state) {
    // Moving the bodies is the benchmark's own work, so the clock stands still for it in both
    // modes.
    state.PauseTiming();
    for (Mover& m : movers) {
      Vec3 p = m.o->Position();
      m.o->SetPosition({p.x + m.v.x * 0.02f, p.y + m.v.y * 0.02f, 0});
    }
    if (passOnly) {
      // The moved positions must reach Box2D and be stepped before the pass can find their
      // overlaps. Both happen with the clock stopped, which leaves the pass and its callbacks as
      // the timed part.
      w.Sync();
      w.b2.Step(0.02f, 8, 3);
      state.ResumeTiming();
      physics_detail::RunTriggerPass(w);
    } else {
      state.ResumeTiming();
      w.Step(0.02f);
    }
    pairs += w.pairs.size();
  }
  state.counters["pairs"] = double(pairs) / double(state.iterations());
}
// 0: the whole physics step (syncing the moved bodies, Box2D, the pass and its callbacks);
// 1: the overlap pass and its callbacks alone.
BENCHMARK(BM_TriggerPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- 3. a world step with 200 dynamic bodies resting on tiles ---

// range(0): 0 our whole step, 1 Box2D's step alone, 2 our trigger pass alone.
// range(1): 0 one collider per tile, bodies kept awake; 1 the ground merged into one collider
// per row as the level loader builds it, kept awake; 2 one collider per tile, bodies allowed to
// sleep as they do in the game.
void BM_StepRestingBodies(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  int layout = static_cast<int>(state.range(1));
  if (layout == 1) {
    SceneObject* t = e.CreateObject("Ground");
    // One box 400 wide and 1 high around (200, -0.5) covers x from 0 to 400, with its top at y =
    // 0.
    t->SetPosition({200, -0.5f, 0});
    t->AddComponent<BoxCollider>()->size = {400, 1};
  } else {
    for (int i = 0; i < 400; ++i) {
      SceneObject* t = e.CreateObject("Tile");
      t->SetPosition({i + 0.5f, -0.5f, 0});
      t->AddComponent<BoxCollider>();
    }
  }
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = e.CreateObject("Crate");
    // Half of the 0.9 height is 0.45, so crates start exactly on y = 0. The first spans x from
    // 0.25 to 1.15 and so straddles a tile border; the spacing of 2 repeats that for the others
    // and keeps crates apart.
    o->SetPosition({i * 2 + 0.7f, 0.45f, 0});
    o->AddComponent<BoxCollider>()->size = {0.9f, 0.9f};
    o->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  }
  // Lets the crates settle first, so that the timed steps see resting contacts.
  e.StepFrames(60);
  physics_detail::World& w = *physics_detail::Current();
  // Box2D also wakes a body when its sleeping is disallowed, so crates that fell asleep while
  // settling are simulated again. Otherwise the solver would skip them.
  if (layout != 2)
    for (physics_detail::BodyData* b : w.bodies) b->body->SetSleepingAllowed(false);
  if (state.range(0) == 0) {
    for (auto _ : state) w.Step(0.02f);
  } else if (state.range(0) == 1) {
    for (auto _ : state) w.b2.Step(0.02f, 8, 3);
  } else {
    for (auto _ : state) physics_detail::RunTriggerPass(w);
  }
}
BENCHMARK(BM_StepRestingBodies)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// --- 4. a mover's probes in a level-like scene, one by one and as a batch ---
// Goal: the batch at most half the cost of the single casts (a move's 9 probes).

void BM_MoverProbes(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  auto add = [&](Vec2 pos, Vec2 size, bool trigger) {
    SceneObject* o = e.CreateObject("Piece");
    o->SetPosition({pos.x, pos.y, 0});
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->SetTrigger(trigger);
  };
  // Long thin floors, a sensor over the whole level and 120 small boxes over it.
  add({68, -1.5f}, {137, 3}, false);
  add({68, 8.5f}, {137, 3}, false);
  add({93, 5}, {186, 20}, true);
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> x(0, 137), y(0, 12);
  for (int i = 0; i < 120; ++i) add({x(rng), y(rng)}, {1, 1}, false);
  e.StepFrames(2);
  std::vector<Vec2> movers;
  for (int i = 0; i < 64; ++i) movers.push_back({x(rng), 0.51f});
  std::vector<RaycastHit2D> hits;
  physics::RayBatch batch;
  const bool batched = state.range(0) == 1;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    Vec2 p = movers[i++ & 63];  // bottom left of a 0.8 x 1.2 box moving right and down
    if (batched) batch.Begin({{p.x - 0.4f, p.y - 0.6f}, {p.x + 1.2f, p.y + 1.6f}});
    auto cast = [&](Vec2 o, Vec2 d, float len) {
      total += batched ? batch.RaycastAll(o, d, len, LayerMask::All(), hits)
                       : physics::RaycastAll(o, d, len, LayerMask::All(), hits);
    };
    cast({p.x, p.y}, {0, -1}, 0.3f);
    for (int r = 0; r < 4; ++r) cast({p.x + 0.8f, p.y + 0.4f * r}, {1, 0}, 0.1f);
    for (int r = 0; r < 4; ++r) cast({p.x + 0.27f * r, p.y}, {0, -1}, 0.2f);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/move"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_MoverProbes)->Arg(0)->Arg(1);

// --- 5. the per-frame look for direct field writes, 200 colliders at rest ---
// Goal: under 0.4 us per look (it runs at the start of each frame and before each step).

void BM_ScanFields(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> x(0, 200), y(0, 20);
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = e.CreateObject("Piece");
    o->SetPosition({x(rng), y(rng), 0});
    if (i % 10 == 0) {
      o->AddComponent<PolygonCollider>()->points = {{0, 0}, {1, 0}, {1, 1}, {0, 0.5f}};
    } else {
      o->AddComponent<BoxCollider>()->size = {1, 0.5f};
    }
  }
  e.StepFrames(2);
  physics_detail::World& w = *physics_detail::Current();
  for (auto _ : state) w.ScanFields();
}
BENCHMARK(BM_ScanFields);

// --- 6. sensors looking for the player among a level's colliders ---
// A sign's circle overlap, a catcher's circle cast and a sight ray, each masked to the player's
// layer, among 200 static boxes. Arg 0: the layer's colliders tested directly; 1: the tree walk.

void BM_SensorQueries(benchmark::State& state) {
  Engine e(Settings());
  InstallPhysics(e);
  std::mt19937 rng(19);
  std::uniform_real_distribution<float> x(0, 100), y(0, 20);
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = e.CreateObject("Piece");
    o->SetPosition({x(rng), y(rng), 0});
    o->AddComponent<BoxCollider>()->size = {1, 0.5f};
  }
  SceneObject* player = e.CreateObject("Player");
  player->SetPosition({50, 10, 0});
  player->SetLayer(8);
  player->AddComponent<BoxCollider>()->size = {0.8f, 1.6f};
  e.StepFrames(2);
  physics_detail::World& w = *physics_detail::Current();
  if (state.range(0) == 1) w.fewProxies = 0;
  const LayerMask mask = LayerMask::Bit(8);
  int hits = 0;
  for (auto _ : state) {
    hits += physics::OverlapCircle({51, 10.5f}, 1.5f, mask) != nullptr;
    hits += bool(physics::CircleCast({47, 10}, 0.5f, {1, 0}, 4, mask));
    hits += bool(physics::Raycast({44, 11}, {1, 0}, 8, mask));
  }
  benchmark::DoNotOptimize(hits);
  w.fewProxies = 16;
}
BENCHMARK(BM_SensorQueries)->Arg(0)->Arg(1);

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  // Prints as usual, then stores each time in nanoseconds under the benchmark's name: 250
  // microseconds become 250,000. Units other than microseconds are taken as nanoseconds, so a
  // benchmark registered here in milliseconds needs its own factor. A later run of the same name
  // replaces the earlier one.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      ns[r.benchmark_name()] =
          r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  auto get = [&](const char* n) { return rep.ns.count(n) ? rep.ns[n] : 0.0; };
  double ours = get("BM_RaycastAllOurs"), raw = get("BM_RaycastAllRawBox2D");
  std::printf(
      "\n1. all-hits ray, length 10: ours %.3f us, raw Box2D %.3f us, ratio %.2f (goal <= 1.30)\n",
      ours / 1e3, raw / 1e3, raw > 0 ? ours / raw : 0.0);
  std::printf(
      "2. trigger pass, 1,000 volumes + 200 kinematic movers: %.3f ms per step "
      "(goal < 0.3); the whole physics step %.3f ms\n",
      get("BM_TriggerPass/1") / 1e6, get("BM_TriggerPass/0") / 1e6);
  std::printf("6. three sensor queries masked to one layer: %.3f us direct, %.3f us tree walk\n",
              get("BM_SensorQueries/0") / 1e3, get("BM_SensorQueries/1") / 1e3);
  const char* layouts[] = {"separate tiles, kept awake", "merged ground rows, kept awake",
                           "separate tiles, sleeping allowed"};
  for (int l = 0; l < 3; ++l) {
    auto name = [&](int mode) {
      return "BM_StepRestingBodies/" + std::to_string(mode) + "/" + std::to_string(l);
    };
    std::printf(
        "3. step, 200 dynamic bodies on tiles (%s): %.3f ms (goal < 0.5); Box2D's own "
        "step %.3f ms, our trigger pass %.3f ms\n",
        layouts[l], get(name(0).c_str()) / 1e6, get(name(1).c_str()) / 1e6,
        get(name(2).c_str()) / 1e6);
  }
  double single = get("BM_MoverProbes/0"), batch = get("BM_MoverProbes/1");
  std::printf(
      "4. a mover's 9 probes, level-like scene: batch %.3f us, single casts %.3f us, ratio %.2f "
      "(goal <= 0.50)\n",
      batch / 1e3, single / 1e3, single > 0 ? batch / single : 0.0);
  std::printf("5. field scan, 200 colliders: %.3f us (goal < 0.4)\n", get("BM_ScanFields") / 1e3);
  benchmark::Shutdown();
  return 0;
}
