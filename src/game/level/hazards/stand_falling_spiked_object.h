// A spiked block that drops when the player walks below it or stands on it: it shakes, falls
// (carrying what stands on it), and shatters on the ground.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/game_state.h"
#include "game/level/platforms/passenger_movement.h"
#include "game/physics/raycast_controller.h"

namespace game {

class StandFallingSpikedObject : public RaycastController, public IListener {
 public:
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;  // seconds
  engine::LayerMask passengerMask;
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 1;  // units per second
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;
  bool isLoop = true;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  engine::ObjectRef destroyFX;  // template
  std::vector<PassengerMovement> passengerMovement;
  PassengerDictionary passengerDictionary;
  bool isMoving = false;
  float fallingDelay = 1;  // seconds
  float detectPlayerDistanceX = 3;
  float detectPlayerDistanceY = 5;
  std::shared_ptr<engine::AudioClip> soundFalling;
  std::shared_ptr<engine::AudioClip> soundDestroy;
  engine::Vec3 oriPos;
  bool isWorked = false;
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void Work();
  void RespawnPos();
  void IOnRespawn() override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

 private:
  engine::Routine DropCo();
  engine::Vec3 CalculatePlatformMovement();
  void CheckLanding();
};

}  // namespace game
