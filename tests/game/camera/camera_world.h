// A play scene with a follow camera: the game's test world plus a main camera of size 5 at the
// default 16:9 screen (half width 80/9), level limits from a Bounds box, and walking helpers.
#pragma once

#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "game/camera/camera_follow.h"
#include "world.h"

namespace game::testing {

inline constexpr float kHalfWidth = 5.0f * 16.0f / 9.0f;

class CameraWorld : public World {
 protected:
  CameraWorld() {
    engine::InstallInput(engine);
    engine::input::Reset();
    engine::Screen::SetSize(1280, 720);
  }
  ~CameraWorld() override { engine::input::Reset(); }

  // A limit box from `min` to `max` (on the default layer, which the player's rays ignore).
  engine::BoxCollider* MakeBounds(engine::Vec2 min, engine::Vec2 max) {
    engine::SceneObject* o = engine.CreateObject("Level Bounds");
    o->SetPosition({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = max - min;
    return box;
  }

  // The main camera with a CameraFollow on it; `setup` sets its fields before its first frame.
  template <class Setup>
  CameraFollow* MakeCamera(engine::BoxCollider* bounds, Setup setup) {
    engine::SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition({0, 0, -10});
    cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->isMain = true;
    follow = o->AddComponent<CameraFollow>();
    follow->Bounds = bounds;
    setup(*follow);
    engine.StepFrames(1);
    return follow;
  }
  CameraFollow* MakeCamera(engine::BoxCollider* bounds) {
    return MakeCamera(bounds, [](CameraFollow&) {});
  }

  // Holds right (+1) or left (-1) for `frames` frames; 0 stands still.
  void Walk(int dir, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (dir > 0) P()->MoveRight();
      if (dir < 0) P()->MoveLeft();
      if (dir == 0) P()->StopMove();
      engine.StepFrames(1);
    }
  }

  engine::Vec3 CamPos() const { return cam->Owner()->Position(); }
  engine::Bounds2 PlayerBox() const { return P()->controller->boxcollider->GetBounds(); }

  engine::Camera* cam = nullptr;
  CameraFollow* follow = nullptr;
};

}  // namespace game::testing
