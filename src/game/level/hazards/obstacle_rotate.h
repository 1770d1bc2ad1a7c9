// A swinging obstacle on the game clock: rocks maxAngle either side of its start angle; stops
// on game over and resumes after the respawn.
#pragma once

#include "engine/core/component.h"
#include "game/core/game_state.h"

namespace game {

class ObstacleRotate : public engine::Component, public IListener {
 public:
  static void Describe();

  float speed = 3;      // degrees per second of game clock
  float maxAngle = 60;  // degrees
  float startZ = 0;
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void IGameOver() override { isStop = true; }
  void IOnRespawn() override { isStop = false; }
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }
};

}  // namespace game
