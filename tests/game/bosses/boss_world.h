// A boss arena built in code: the fighting world's player on its long floor, a follow camera
// with wide level limits, the first boss with its sensor, schedule and punch point, the HUD's
// boss bar, the activation trigger and an arena gate.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "engine/ui/widgets.h"
#include "fight_world.h"
#include "game/bosses/activation/active_boss_trigger.h"
#include "game/bosses/activation/close_gate_boss.h"
#include "game/bosses/activation/close_gate_boss_state.h"
#include "game/bosses/first_boss/boss_1.h"
#include "game/bosses/first_boss/boss_1_attack_order.h"
#include "game/bosses/first_boss/boss_healthbar.h"
#include "game/camera/camera_follow.h"
#include "game/enemies/smart/check_target_helper.h"

namespace game::testing {

class BossWorld : public FightWorld {
 protected:
  BossWorld() {
    engine::InstallInput(engine);
    engine::input::Reset();
    engine::Screen::SetSize(1280, 720);
  }
  ~BossWorld() override { engine::input::Reset(); }

  // The main camera following the player inside the limits [min, max].
  CameraFollow* MakeCamera(engine::Vec2 min, engine::Vec2 max) {
    engine::SceneObject* b = engine.CreateObject("Level Bounds");
    b->SetPosition({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
    auto* box = b->AddComponent<engine::BoxCollider>();
    box->size = max - min;
    box->isTrigger = true;
    engine::SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->isMain = true;
    follow = o->AddComponent<CameraFollow>();
    follow->Bounds = box;
    engine.StepFrames(1);
    return follow;
  }

  // The HUD's boss bar: a group whose alpha shows it and a fill scaled in x.
  BossHealthbar* MakeBossBar() {
    engine::SceneObject* o = engine.CreateObject("BossHealthbar");
    engine::SceneObject* fill = engine.CreateObject("Fill", o);
    o->AddComponent<engine::CanvasGroup>();
    auto* bar = o->AddComponent<BossHealthbar>();
    bar->canvasG = o->GetComponent<engine::CanvasGroup>();
    bar->forceGroundSprite = fill;
    bar->OnCreate();  // fields are set after its creation hook ran: hide it as content would
    return bar;
  }

  // A 1.2 × 1.8 boss standing on the floor at x, facing left, seeing the player anywhere within
  // 40 units; `steps` is its schedule. The punch is off unless a test turns it on.
  BOSS_1* MakeBoss(float x, std::vector<AttackOrder> steps = {}) {
    engine::SceneObject* o = engine.CreateObject("Boss");
    o->SetLayer(kEnemyLayer);
    o->SetPosition({x, 0.05f, 0});
    o->SetRotation(engine::Quat::Euler(0, 180, 0));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {1.2f, 1.8f};
    box->offset = {0, 0.9f};
    o->AddComponent<Controller2D>()->collisionMask = GroundMask();
    auto* sensor = o->AddComponent<CheckTargetHelper>();
    sensor->checkTargetType = CheckTargetHelper::CheckTargetType::Box;
    sensor->size = {80, 8};
    sensor->targetLayer = engine::LayerMask::Bit(kPlayerLayer);
    auto* order = o->AddComponent<Boss1AttackOrder>();
    order->attackOrders = std::move(steps);
    engine::SceneObject* melee = engine.CreateObject("MeleePoint", o);
    melee->SetLocalPosition({0.9f, 0.8f, 0});
    engine::SceneObject* center = engine.CreateObject("Center", o);
    center->SetLocalPosition({0, 0.9f, 0});
    auto* boss = o->AddComponent<BOSS_1>();
    boss->punchType = PUNCHTYPE::None;
    boss->MeleePoint = melee;
    boss->centerPoint = center;
    boss->layerGround = GroundMask();
    engine.StepFrames(1);
    return boss;
  }

  // The activation trigger at x (a 1 × 4 volume on the floor) for `boss`.
  ActiveBossTrigger* MakeTrigger(float x, BOSS_1* boss) {
    engine::SceneObject* o = Zone("BossTrigger", {x, 2}, {1, 4}, "Untagged");
    auto* t = o->AddComponent<ActiveBossTrigger>();
    t->bossObject = boss;
    t->limitLeftPos = 1;
    t->limitRightPos = 20;
    return t;
  }

  // A gate whose bar slides between (x, 6) and (x, 1), with its trigger volume at x.
  struct Gate {
    CloseGateBossState* state;
    CloseGateBoss* trigger;
    engine::SceneObject* bar;
    engine::SceneObject* up;
    engine::SceneObject* down;
  };
  Gate MakeGate(float x, CloseGateBoss::OPENDIR dir, bool closed) {
    Gate g{};
    engine::SceneObject* root = engine.CreateObject("Gate");
    g.state = root->AddComponent<CloseGateBossState>();
    g.state->isClosed = closed;
    g.up = engine.CreateObject("Up");
    g.up->SetPosition({x, 6, 0});
    g.down = engine.CreateObject("Down");
    g.down->SetPosition({x, 1, 0});
    g.bar = Box("GateBar", {x, closed ? 1.0f : 6.0f}, {0.5f, 2});
    engine::SceneObject* zone = Zone("GateTrigger", {x, 1.5f}, {0.5f, 3}, "Untagged");
    g.trigger = zone->AddComponent<CloseGateBoss>();
    g.trigger->ownerGate = g.state;
    g.trigger->openType = dir;
    g.trigger->TheGate = g.bar;
    g.trigger->upPos = g.up;
    g.trigger->downPos = g.down;
    return g;
  }

  // Holds right (+1) or left (−1) for `frames` frames.
  void Walk(int dir, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (dir > 0) P()->MoveRight();
      if (dir < 0) P()->MoveLeft();
      engine.StepFrames(1);
    }
    P()->StopMove();
  }
  // Walks right until the player's x passes `x` (at most 10 s).
  void WalkTo(float x) {
    for (int i = 0; i < 600 && P()->Owner()->Position().x < x; ++i) {
      P()->MoveRight();
      engine.StepFrames(1);
    }
    P()->StopMove();
  }
  // Walks right until the boss intro begins (at most 10 s).
  void WalkIntoTrigger() {
    for (int i = 0; i < 600 && gm->State != GameState::Waiting; ++i) {
      P()->MoveRight();
      engine.StepFrames(1);
    }
    P()->StopMove();
  }
  float PX() const { return P()->Owner()->Position().x; }

  CameraFollow* follow = nullptr;
};

}  // namespace game::testing
