// Cost of a frame with 200 live shots, each line-casting the path it travelled, in a level of
// 2,000 static colliders (1,000 floor tiles, 1,000 floating blocks) and 50 enemies. The shots fly
// in a band above the blocks and beside the enemies, so every cast searches the broad phase
// near them without ending the shot; the baseline is the same level without shots.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"
#include "game/enemies/enemy.h"
#include "game/game_kinds.h"

namespace {

constexpr int kGround = 8;
constexpr int kEnemy = 10;
constexpr int kShots = 200;

struct Arena {
  explicit Arena(int shots) : engine(engine::EngineSettings{"", false}) {
    engine::log::SetConsole(false);
    engine::Layers::SetName(kGround, "Ground");
    engine::Layers::SetName(kEnemy, "Enemy");
    engine::InstallPhysics(engine);
    game::RegisterGameKinds();
    engine::random::Seed(3);
    engine.CreateObject("GameManager")->AddComponent<game::GameManager>();
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* tile = engine.CreateObject("Tile");
      tile->SetLayer(kGround);
      tile->SetPosition({i + 0.5f, -0.5f, 0});
      tile->AddComponent<engine::BoxCollider>()->size = {1, 1};
      engine::SceneObject* block = engine.CreateObject("Block");
      block->SetLayer(kGround);
      block->SetPosition({i + 0.5f, 3.5f + static_cast<float>(i % 3), 0});
      block->AddComponent<engine::BoxCollider>()->size = {1, 0.4f};
    }
    for (int i = 0; i < 50; ++i) {
      engine::SceneObject* e = engine.CreateObject("Enemy");
      e->SetLayer(kEnemy);
      e->SetPosition({10.0f + 12.0f * static_cast<float>(i), 6, 0});
      e->AddComponent<engine::BoxCollider>()->size = {1, 1};
      e->AddComponent<game::Enemy>()->health = 1 << 30;
    }
    for (int i = 0; i < shots; ++i) {
      engine::SceneObject* o = engine.CreateObject("Shot");
      auto* s = o->AddComponent<game::SimpleProjectile>();
      s->Speed = 12;
      s->timeToLive = 1e9f;
      s->LayerCollision = engine::LayerMask::Bit(kGround) | engine::LayerMask::Bit(kEnemy);
      s->Initialize(nullptr, {1, 0}, {0, 0}, false, false, 30.0f);
      this->shots.push_back(o);
    }
    Restart();
    engine.StepFrames(2);
  }
  ~Arena() { engine::log::SetConsole(true); }

  // Puts every shot back at the start of the band (the run would otherwise leave the level).
  void Restart() {
    for (size_t i = 0; i < shots.size(); ++i)
      if (engine::SceneObject* o = shots[i].Get())
        o->SetPosition(
            {5.0f + static_cast<float>(i % 40) * 10.0f, 6.6f + 0.014f * static_cast<float>(i), 0});
  }

  engine::Engine engine;
  std::vector<engine::ObjectRef> shots;
};

void RunFrames(benchmark::State& state, int shots) {
  Arena arena(shots);
  int frame = 0;
  for (auto _ : state) {
    arena.engine.StepFrames(1);
    if (++frame % 1500 == 0) {
      state.PauseTiming();
      arena.Restart();
      arena.engine.StepFrames(1);
      state.ResumeTiming();
    }
  }
  int alive = 0;
  for (const engine::ObjectRef& o : arena.shots) alive += o ? 1 : 0;
  state.counters["shotsAlive"] = alive;
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameWith200Shots(benchmark::State& state) {
  RunFrames(state, kShots);
}
BENCHMARK(BM_FrameWith200Shots)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutShots(benchmark::State& state) {
  RunFrames(state, 0);
}
BENCHMARK(BM_FrameWithoutShots)->Unit(benchmark::kMicrosecond);

}  // namespace
