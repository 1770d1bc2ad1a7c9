// A platform that travels along way points, waits at each and carries or pushes the characters
// that touch it (through their own Controller2D).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/core/game_state.h"
#include "game/level/platforms/passenger_movement.h"
#include "game/physics/raycast_controller.h"

namespace game {

class PlatformController : public RaycastController, public IListener {
 public:
  // After the characters (0) and enemies, before the camera (100).
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  bool auto_ = true;  // content name "auto": start moving on the first frame
  bool moveWhenPlayer = false;
  engine::LayerMask passengerMask;
  bool isStanding = false;
  std::vector<engine::Vec3> localWaypoints;
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 1;  // units per second
  bool cyclic = false;
  float waitTime = 0;  // seconds
  float easeAmount = 0;
  bool isLoop = true;
  std::shared_ptr<engine::AudioClip> soundEndPoint;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;  // game clock
  engine::ObjectRef followTarget;
  bool allowMoving = true;
  bool isFinishedWays = false;
  std::vector<PassengerMovement> passengerMovement;
  PassengerDictionary passengerDictionary;
  bool isPlaying = false;
  engine::Vec2 _tempVelocity;
  engine::Ref<engine::AudioSource> ASource;
  bool isStop = false;

  void OnStart() override;
  void OnLateUpdate() override;

  void Play() { isPlaying = true; }
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }

  // This frame's displacement along the path (or onto followTarget).
  engine::Vec3 CalculatePlatformMovement();
};

}  // namespace game
