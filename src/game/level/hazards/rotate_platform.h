// A pendulum: swings about its pivot between -workingAngle and +workingAngle, carrying an
// optional object on its end and drawing its rope.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_state.h"

namespace game {

class RotatePlatform : public engine::Component, public IListener {
 public:
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  float workingAngle = 45;  // degrees
  float speed = 10;         // degrees per second
  engine::ObjectRef dot;    // the pivot
  engine::ObjectRef end;    // the pendulum's end
  engine::ObjectRef target;
  float offset = 90;  // degrees
  bool goRight = false;
  engine::Ref<engine::LineRenderer> lineRend;
  bool isStop = false;

  void OnStart() override;
  void OnLateUpdate() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }
};

}  // namespace game
