// Play scenes for the level-object tests: a floor, the player, the managers, and builders for
// platforms and traps on the ground layer.
#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "game/level/platforms/platform_controller.h"
#include "world.h"

namespace game::testing {

class LevelWorld : public World {
 protected:
  LevelWorld() { engine::Layers::SetName(kBrickLayer, "Brick"); }

  static constexpr int kBrickLayer = 15;
  static engine::LayerMask PlayerMask() { return engine::LayerMask::Bit(kPlayerLayer); }

  // The play scene of World, started after the caller has placed its objects (so that they
  // are gathered as listeners).
  void Start() {
    gm->StartGame();
    engine.StepFrames(10);
  }

  // A 4 × 0.5 kinematic platform with its top at `top`, carrying the player layer.
  PlatformController* Platform(engine::Vec2 centreTop, std::vector<engine::Vec3> localWaypoints,
                               float speed) {
    engine::SceneObject* o = Box("Platform", {centreTop.x, centreTop.y - 0.25f}, {4, 0.5f});
    o->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
    auto* p = o->AddComponent<PlatformController>();
    p->passengerMask = PlayerMask();
    p->localWaypoints = std::move(localWaypoints);
    p->speed = speed;
    p->verticalRayCount = 8;  // rays closer than a character's width
    return p;
  }

  engine::Vec3 PlayerFeet() const { return P()->Owner()->Position() - engine::Vec3{0, 0.7f, 0}; }
  void Steps(int n) { engine.StepFrames(n); }
  double Now() const { return engine::time::Now(); }
};

}  // namespace game::testing
