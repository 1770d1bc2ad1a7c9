// Cost of one Controller2D::Move for a character walking and jumping across a level of 2,000
// static colliders (1,000 floor tiles and 1,000 floating blocks, a third of them one-way).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/game_kinds.h"
#include "game/physics/controller_2d.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kGround = 8;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravity = -37.5f;
constexpr float kRun = 3;    // units/s
constexpr float kJump = 15;  // units/s
constexpr float kLength = 1000;

struct Level {
  Level() : engine(engine::EngineSettings{"", false}) {
    engine::log::SetConsole(false);
    engine::Layers::SetName(kGround, "Ground");
    engine::InstallPhysics(engine);
    game::RegisterGameKinds();
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* tile = engine.CreateObject("Tile");
      tile->SetLayer(kGround);
      // Tile i covers x from i to i + 1, and a centre at -0.5 puts the top of the floor at y = 0.
      tile->SetPosition({i + 0.5f, -0.5f, 0});
      tile->AddComponent<engine::BoxCollider>()->size = {1, 1};
    }
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* block = engine.CreateObject("Block");
      block->SetLayer(kGround);
      if (i % 3 == 0) block->SetTag("Through");
      // Steps on the floor every 25 units; the rest float at 3.5 to 5.5 units.
      const bool step = i % 25 == 0;
      // A step spans y from 0 to 0.5, low enough to stand in the hero's way; floating blocks have
      // their centres at 3.5, 4.5 or 5.5.
      block->SetPosition({i + 0.5f, step ? 0.25f : 3.5f + static_cast<float>(i % 3), 0});
      block->AddComponent<engine::BoxCollider>()->size = {1, step ? 0.5f : 0.4f};
    }
    engine::SceneObject* hero = engine.CreateObject("Hero");
    // Half of the 1.4 height, so the hero starts with its feet on the floor.
    hero->SetPosition({2, 0.7f, 0});
    hero->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.4f};
    controller = hero->AddComponent<game::Controller2D>();
    controller->collisionMask = engine::LayerMask::Bit(kGround);
    engine.StepFrames(1);
  }
  ~Level() { engine::log::SetConsole(true); }

  engine::Engine engine;
  game::Controller2D* controller = nullptr;
};

void BM_Controller2DMove(benchmark::State& state) {
  Level level;
  game::Controller2D* c = level.controller;
  Vec3 v;
  int frame = 0;
  int64_t airborne = 0, jumps = 0;
  for (auto _ : state) {
    v.x = kRun;
    // No engine frame runs inside the loop, so gravity is added by hand: 0.625 units/s per call.
    v.y += kGravity * kDt;
    // Uses the contacts of the previous Move. frame goes up only while grounded, so a jump comes
    // on each 45th grounded call, or at once when something blocks the right side. A jump rises
    // about 3 units and takes 0.8 s, or 48 calls, to return to the same height.
    if (c->collisions.below && (++frame % 45 == 0 || c->collisions.right)) {
      v.y = kJump;
      ++jumps;
    }
    // Move takes a distance and not a speed: running covers 0.05 units per call.
    c->Move(v * kDt, Vec2{0, 0});
    // Without this the fall speed would keep growing while the hero stands, and a blocked jump
    // would go on pushing upwards.
    if (c->collisions.below || c->collisions.above) v.y = 0;
    if (!c->collisions.below) ++airborne;
    // Goes back to the start 5 units before the floor ends, so a long run never falls off.
    if (c->Owner()->Position().x > kLength - 5) c->Owner()->SetPosition({2, 0.7f, 0});
  }
  state.SetItemsProcessed(state.iterations());
  // Shows the run really mixes walking and jumping.
  state.counters["airborne"] =
      static_cast<double>(airborne) / static_cast<double>(state.iterations());
  state.counters["jumpsPer1k"] =
      1000.0 * static_cast<double>(jumps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Controller2DMove);

}  // namespace

BENCHMARK_MAIN();
