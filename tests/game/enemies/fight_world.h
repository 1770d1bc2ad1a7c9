// A play scene with layers for fighting: the player on a long floor, enemies and shots built in
// code, and templates for effects whose copies the tests count.
#pragma once

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/render/animation_controller.h"
#include "engine/render/animator.h"
#include "game/enemies/enemy.h"
#include "world.h"

namespace game::testing {

inline constexpr int kEnemyLayer = 10;
inline constexpr int kHidingLayer = 13;

// An enemy that records the base's virtual calls, as the enemy families will use it.
class TestEnemy : public Enemy {
 public:
  int hits = 0;
  int deaths = 0;
  void Hit() override {
    ++hits;
    Enemy::Hit();
  }
  void Die() override {
    ++deaths;
    Enemy::Die();
  }
};

class FightWorld : public World {
 protected:
  FightWorld() {
    engine::Layers::SetName(kEnemyLayer, "Enemy");
    engine::Layers::SetName(kHidingLayer, "HidingZone");
    engine::random::Seed(7);
  }

  static engine::LayerMask EnemyMask() { return engine::LayerMask::Bit(kEnemyLayer); }

  // A 1 × 1 enemy standing on the floor at x, on the "Enemy" layer; its first frame has run.
  template <class E = TestEnemy>
  E* MakeEnemy(float x, const std::string& name = "Enemy", bool step = true) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->SetLayer(kEnemyLayer);
    o->SetPosition({x, 0.5f, 0});
    o->AddComponent<engine::BoxCollider>()->size = {1, 1};
    o->AddComponent<Controller2D>()->collisionMask = GroundMask();
    E* e = o->AddComponent<E>();
    if (step) engine.StepFrames(1);
    return e;
  }

  // A template object (copied, never run); its copies are counted by name.
  engine::SceneObject* Effect(const std::string& name) {
    return engine.CreateTemplate(name);
  }

  int CountActive(const std::string& name) const {
    int n = 0;
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == name && o->ActiveInHierarchy() && !o->IsRemoved()) ++n;
    return n;
  }

  // A controller with the given triggers, so tests can see what was set.
  static std::shared_ptr<engine::AnimationController> Triggers(
      std::initializer_list<const char*> names) {
    auto c = std::make_shared<engine::AnimationController>();
    for (const char* n : names) c->parameters.push_back({n, engine::ParamType::Trigger, 0});
    c->parameters.push_back({"combo_", engine::ParamType::Int, 0});
    engine::AnimState idle;
    idle.name = "Idle";
    c->states.push_back(idle);
    return c;
  }

  // Steps whole frames until `seconds` of game time have passed.
  void Wait(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace game::testing
