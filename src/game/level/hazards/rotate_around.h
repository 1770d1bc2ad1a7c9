// Spins about the view axis by a fixed angle every frame.
#pragma once

#include "engine/core/component.h"
#include "game/core/game_state.h"

namespace game {

class RotateAround : public engine::Component, public IListener {
 public:
  static void Describe();

  enum class Type { Clk = 0, CClk = 1 };

  Type rotateType = Type::Clk;
  float speed = 0.5f;  // degrees per frame
  bool isStop = false;

  void OnUpdate() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }
};

}  // namespace game
