// Flies straight along its own x axis at a steady speed and removes itself after a while.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "game/core/game_state.h"

namespace game {

class AutoMoveFoward : public engine::Component, public IListener {
 public:
  static void Describe();

  float speed = 1;  // units per second
  engine::Ref<engine::Rigidbody> rig;
  float timeToLive = 5;  // seconds
  float timeCouint = 0;
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace game
