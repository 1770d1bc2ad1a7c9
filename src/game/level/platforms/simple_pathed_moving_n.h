// A path mover without passengers that moves in physics steps and freezes with stop-time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/game_state.h"

namespace game {

class SimplePathedMovingN : public engine::Component, public IListener {
 public:
  static void Describe();

  bool isLoop = true;
  std::vector<engine::Vec3> localWaypoints;
  // World path built in OnStart; an open path is reversed at each end, so the order may differ
  // from localWaypoints.
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  // Clock time before which the mover stands still; each arrival sets it to now plus waitTime.
  float nextMoveTime = 0;
  bool allowMoving = true;
  bool finishWay = false;
  // Kept apart from allowMoving, so the end of a stop does not release a mover held by that
  // setting.
  bool isStop = false;

  void OnStart() override;
  void OnFixedUpdate() override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }
  engine::Vec3 CalculatePlatformMovement();
};

}  // namespace game
