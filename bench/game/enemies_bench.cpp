// One headless frame of 100 active enemies of mixed kinds (walkers, snails and smart grounded
// enemies looking with their sight sensors) on a level of 2,000 static colliders, with a player
// and a game manager in play. The whole frame is timed: logic, movement and the physics step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/enemies/smart/check_target_helper.h"
#include "game/enemies/smart/smart_enemy_grounded.h"
#include "game/enemies/walkers/enemy_ai.h"
#include "game/enemies/walkers/monster_snail.h"
#include "game/game_kinds.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"

namespace {

constexpr int kGround = 8;
constexpr int kPlayer = 9;
constexpr int kEnemy = 10;

struct Arena {
  Arena() : engine(engine::EngineSettings{"", false}) {
    engine::log::SetConsole(false);
    engine::Layers::SetName(kGround, "Ground");
    engine::Layers::SetName(kPlayer, "Player");
    engine::Layers::SetName(kEnemy, "Enemy");
    engine::InstallPhysics(engine);
    game::RegisterGameKinds();
    const engine::LayerMask ground = engine::LayerMask::Bit(kGround);
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* tile = engine.CreateObject("Tile");
      tile->SetLayer(kGround);
      tile->SetPosition({i + 0.5f, -0.5f, 0});
      tile->AddComponent<engine::BoxCollider>()->size = {1, 1};
    }
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject* block = engine.CreateObject("Block");
      block->SetLayer(kGround);
      // Low walls every 50 units turn the walkers; the rest float overhead.
      const bool wall = i % 50 == 25;
      block->SetPosition({i + 0.5f, wall ? 0.5f : 3.5f + static_cast<float>(i % 3), 0});
      block->AddComponent<engine::BoxCollider>()->size = {1, wall ? 1.0f : 0.4f};
    }
    engine::SceneObject* hero = engine.CreateObject("Hero");
    hero->SetTag("Player");
    hero->SetLayer(kPlayer);
    hero->SetPosition({500, 0.8f, 0});
    hero->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
    hero->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.4f};
    hero->AddComponent<game::Controller2D>()->collisionMask = ground;
    hero->AddComponent<game::Player>();
    engine.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    auto* gm = engine.CreateObject("GameManager")->AddComponent<game::GameManager>();
    engine.StepFrames(10);
    gm->StartGame();

    for (int i = 0; i < 100; ++i) {
      engine::SceneObject* o = engine.CreateObject("Enemy");
      o->SetLayer(kEnemy);
      o->SetPosition({5.0f + i * 9.7f, 0.5f, 0});
      o->AddComponent<engine::BoxCollider>()->size = {1, 1};
      o->AddComponent<game::Controller2D>()->collisionMask = ground;
      switch (i % 3) {
        case 0:
          o->AddComponent<game::EnemyAI>();
          break;
        case 1:
          o->AddComponent<game::MonsterSnail>()->maxHitToKill = 2;
          break;
        default: {
          auto* sensor = o->AddComponent<game::CheckTargetHelper>();
          sensor->targetLayer = engine::LayerMask::Bit(kPlayer);
          o->AddComponent<game::SmartEnemyGrounded>()->attackType = game::ATTACKTYPE::NONE;
        }
      }
    }
    engine.StepFrames(10);
  }
  ~Arena() { engine::log::SetConsole(true); }

  engine::Engine engine;
};

void BM_HundredEnemiesFrame(benchmark::State& state) {
  Arena arena;
  std::vector<float> start;
  for (engine::SceneObject* o : arena.engine.AllObjects())
    if (o->Name() == "Enemy") start.push_back(o->Position().x);
  for (auto _ : state) arena.engine.StepFrames(1);
  // How many enemies moved during the run: a frame of frozen enemies would be cheap and wrong.
  int moved = 0;
  size_t i = 0;
  for (engine::SceneObject* o : arena.engine.AllObjects())
    if (o->Name() == "Enemy" && i < start.size() && o->Position().x != start[i++]) ++moved;
  state.counters["moved"] = moved;
  state.SetLabel("100 enemies, 2000 colliders");
}
BENCHMARK(BM_HundredEnemiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
