// Cost of a whole frame with 50 moving platforms, each carrying a falling character that rests
// on it through its Controller2D, plus 100 traps of the kinds that work every frame (swinging
// and spinning obstacles, path movers, pendulums, appearing platforms).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/game_kinds.h"
#include "game/level/hazards/obstacle_rotate.h"
#include "game/level/hazards/rotate_around.h"
#include "game/level/hazards/rotate_platform.h"
#include "game/level/mechanisms/show_hide_platformer.h"
#include "game/level/platforms/platform_controller.h"
#include "game/level/platforms/simple_pathed_moving.h"
#include "game/physics/controller_2d.h"

namespace {

using engine::Vec3;

constexpr int kGround = 8;
constexpr int kCharacter = 9;
constexpr float kGravity = -37.5f;

// A character that only falls: the platform under it does the rest.
class Rider : public engine::Component {
 public:
  // Must be set before the first frame, as OnLateUpdate uses it unchecked.
  game::Controller2D* controller = nullptr;
  float vy = 0;
  void OnLateUpdate() override {
    const float dt = engine::time::Delta();
    vy += kGravity * dt;
    controller->Move({0, vy * dt, 0});
    // Clearing the speed on contact leaves just one frame of gravity to build up, about 0.01 units
    // of downward movement at 1/60 s. That keeps the rider pressed onto its platform without a
    // growing fall speed.
    if (controller->collisions.below) vy = 0;
  }
};

struct Scene {
  Scene() : engine(engine::EngineSettings{"", false}) {
    engine::log::SetConsole(false);
    engine::Layers::SetName(kGround, "Ground");
    engine::Layers::SetName(kCharacter, "Player");
    engine::InstallPhysics(engine);
    game::RegisterGameKinds();
    for (int i = 0; i < 50; ++i) {
      // Platforms start 12 units apart on five heights from 2 to 14. A platform is 3 wide and
      // travels 4 to the right, so it reaches x + 5.5 while the next one begins at x + 10.5:
      // neighbours never meet.
      const float x = i * 12.0f, y = 2 + (i % 5) * 3.0f;
      engine::SceneObject* p = engine.CreateObject("Platform");
      p->SetLayer(kGround);
      p->SetPosition({x, y, 0});
      p->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
      p->AddComponent<engine::BoxCollider>()->size = {3, 0.5f};
      auto* pc = p->AddComponent<game::PlatformController>();
      // The masks are crossed: platforms look for passengers on the character layer only, and
      // riders collide with the ground layer only, so riders ignore each other.
      pc->passengerMask = engine::LayerMask::Bit(kCharacter);
      pc->verticalRayCount = 6;
      // A rectangle 4 wide and 2 high, so the rider is carried sideways, up and down. The sides
      // add up to 12 units, and cyclic closes the path from the last point to the first.
      pc->localWaypoints = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
      pc->cyclic = true;
      pc->speed = 2;
      pc->easeAmount = 1;
      engine::SceneObject* c = engine.CreateObject("Rider");
      c->SetLayer(kCharacter);
      // Half heights of 0.25 and 0.7 make 0.95; the extra 0.01 starts the rider just above the
      // platform instead of inside it.
      c->SetPosition({x, y + 0.96f, 0});
      c->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
      c->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.4f};
      auto* ctrl = c->AddComponent<game::Controller2D>();
      ctrl->collisionMask = engine::LayerMask::Bit(kGround);
      // The pointer is filled in before any frame runs, as Rider needs.
      c->AddComponent<Rider>()->controller = ctrl;
    }
    for (int i = 0; i < 100; ++i) {
      // High above the platforms: the top rider reaches only about y = 17.7, so the traps add
      // their own cost without disturbing the riding.
      const Vec3 at{i * 6.0f, 30, 0};
      engine::SceneObject* t = engine.CreateObject("Trap");
      t->SetPosition(at);
      // Five kinds in turn, so 20 traps of each.
      switch (i % 5) {
        case 0:
          t->AddComponent<game::ObstacleRotate>()->speed = 60;
          break;
        case 1:
          t->AddComponent<game::RotateAround>();
          break;
        case 2: {
          // A trigger, so the mover carries a collider along its path without being a solid
          // obstacle.
          t->AddComponent<engine::CircleCollider>()->isTrigger = true;
          auto* m = t->AddComponent<game::SimplePathedMoving>();
          m->localWaypoints = {{0, 0}, {0, 3}};
          m->speed = 2;
          break;
        }
        case 3: {
          // The trap object is its own pivot, with the end hanging 3 units below it as a child.
          engine::SceneObject* end = engine.CreateObject("End", t);
          end->SetLocalPosition({0, -3, 0});
          auto* r = t->AddComponent<game::RotatePlatform>();
          r->end = end;
          r->dot = t;
          break;
        }
        default: {
          auto* sh = t->AddComponent<game::ShowHidePlatformer>();
          for (int k = 0; k < 3; ++k) {
            engine::SceneObject* step = engine.CreateObject("Step", t);
            // Steps 1.5 wide at 0, 2 and 4 leave gaps of 0.5 and stay short of the next trap, 6
            // units on.
            step->SetLocalPosition({k * 2.0f, 0, 0});
            step->SetLayer(kGround);
            step->AddComponent<engine::BoxCollider>()->size = {1.5f, 0.3f};
            sh->platformers.emplace_back(step);
          }
          // 0.2 s is 12 frames at 1/60 s, short enough for the steps to change state many times
          // during a measurement.
          sh->showTime = 0.2f;
        }
      }
    }
    engine.StepFrames(30);  // everyone has landed; caches and lists are warm
  }
  ~Scene() { engine::log::SetConsole(true); }
  engine::Engine engine;
};

void BM_FiftyCarriedCharactersAndHundredTraps(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.engine.StepFrames(1);
  // Riders still standing on their platforms (all 50 unless the carrying broke).
  int riding = 0;
  // Reads the contacts left by each rider's last Move, so it shows the state at the end of the
  // last timed frame.
  for (Rider* r : scene.engine.FindAll<Rider>()) riding += r->controller->collisions.below ? 1 : 0;
  state.counters["riding"] = riding;
  state.SetLabel("one frame of 1/60 s");
}
BENCHMARK(BM_FiftyCarriedCharactersAndHundredTraps)->Unit(benchmark::kMicrosecond);

}  // namespace
