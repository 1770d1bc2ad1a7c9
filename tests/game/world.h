// Small headless worlds for the game tests: ground boxes, slopes, one-way platforms, movers
// and a player, stepped at 1/60 s.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/level_manager.h"
#include "game/game_kinds.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"

namespace game::testing {

inline constexpr int kGroundLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr float kDt = 1.0f / 60.0f;

class World : public ::testing::Test {
 protected:
  World() : engine(engine::EngineSettings{"", false}) {
    // The engine is fresh: its layers, input and screen start clean; only the run-wide values
    // of the game are process-wide.
    engine::log::SetConsole(false);
    engine::Layers::SetName(kGroundLayer, "Ground");
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::InstallPhysics(engine);
    RegisterGameKinds();
    GlobalValue::ResetRunValues();
  }

  static engine::LayerMask GroundMask() { return engine::LayerMask::Bit(kGroundLayer); }

  // A solid box on the ground layer, centred at `center`.
  engine::SceneObject* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                           const std::string& tag = "Untagged") {
    engine::SceneObject* o = engine.CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(kGroundLayer);
    o->SetPosition({center.x, center.y, 0});
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
  }

  // A convex polygon on the ground layer with world-space corners (object at the origin).
  engine::SceneObject* Polygon(const std::string& name, std::vector<engine::Vec2> points) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->SetLayer(kGroundLayer);
    o->AddComponent<engine::PolygonCollider>()->points = std::move(points);
    return o;
  }

  // A trigger volume with a tag, on the default layer.
  engine::SceneObject* Zone(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                            const std::string& tag) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->SetTag(tag);
    o->SetPosition({center.x, center.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }

  // A 1 × 1 box with a controller that collides with the ground layer.
  Controller2D* Mover(engine::Vec2 center, engine::Vec2 size = {1, 1}) {
    engine::SceneObject* o = engine.CreateObject("Mover");
    o->SetLayer(kPlayerLayer);
    o->SetPosition({center.x, center.y, 0});
    o->AddComponent<engine::BoxCollider>()->size = size;
    auto* c = o->AddComponent<Controller2D>();
    c->collisionMask = GroundMask();
    engine.StepFrames(1);  // first frame: ray spacing
    return c;
  }

  // A player character of 0.8 × 1.4 units whose box bottom rests at `feet`.
  game::Player* MakePlayer(engine::Vec2 feet) {
    engine::SceneObject* o = engine.CreateObject("Hero");
    o->SetTag("Player");
    o->SetLayer(kPlayerLayer);
    o->SetPosition({feet.x, feet.y + 0.7f, 0});
    o->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
    o->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.4f};
    o->AddComponent<Controller2D>()->collisionMask = GroundMask();
    return o->AddComponent<game::Player>();
  }

  // A play scene: a player on a long floor (top at y = 0), a level manager and a game manager.
  // Play starts when `start` is set; the player has landed by then.
  void MakePlayScene(bool start = true) {
    Box("Floor", {0, -0.5f}, {200, 1});
    MakePlayer({0, 0.1f});
    engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
    gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    engine.StepFrames(10);
    if (start) {
      gm->StartGame();
      engine.StepFrames(10);
    }
  }

  game::Player* P() const { return gm ? gm->Player.Get() : nullptr; }
  float Y() const { return P()->Owner()->Position().y; }

  engine::Engine engine;
  GameManager* gm = nullptr;
};

}  // namespace game::testing
