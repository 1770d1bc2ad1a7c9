// A passenger platform with a start condition, a path end behaviour, a path taken from child
// objects, an optional fall at the end of a one-way path, an optional constant drift and
// turning to face its direction of travel.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_state.h"
#include "game/level/platforms/passenger_movement.h"
#include "game/physics/raycast_controller.h"

namespace game {

class PlatformControllerNEW : public RaycastController, public IListener {
 public:
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  enum class MovingType { AutoMove = 0, PlayerStandOn = 1, PlayerFirstStandOn = 2 };
  enum class LoopType { Reverse = 0, Cyclic = 1, BackToStartPoint = 2, NoLoop = 3 };

  engine::Vec2 forceMovingDirection;
  MovingType movingType = MovingType::AutoMove;
  LoopType loopType = LoopType::Reverse;
  bool fallingWhenNoLoop = false;
  float fallingSpeed = 6;  // units per second
  float _fallingSpeed = 0;
  bool isFallingDown = false;
  bool lookAtNextPoint = false;
  float lookAtOffset = 0;  // degrees
  float speedLook = 1;
  bool isReverseMoving = false;
  engine::Vec3 firstPoint, lastPoint;
  engine::ObjectRef followTarget;
  float delayStart = 0;  // seconds
  engine::LayerMask passengerMask;
  bool isStanding = false;
  engine::ObjectRef workingFX;
  engine::ObjectRef Paths;
  std::vector<engine::ObjectRef> objectLocalWaypoints;
  std::vector<engine::Vec3> localWaypoints;
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 3;     // units per second
  float waitTime = 1;  // seconds
  float easeAmount = 0;
  std::shared_ptr<engine::AudioClip> soundEndPoint;
  engine::Ref<engine::AudioSource> ASource;
  bool drawLine = false;
  float lineWidth = 0.2f;
  float offsetLineZ = -1;
  engine::Ref<engine::LineRenderer> lineRen;
  int fromWaypointIndex = 0;
  int toWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float oldPercent = 0;
  float nextMoveTime = 0;  // game clock
  bool isFinishedWays = false;
  bool allowMoving = true;
  std::vector<PassengerMovement> passengerMovement;
  PassengerDictionary passengerDictionary;
  bool isStop = true;
  bool isManualControl = false;
  bool lookTempStop = false;

  void OnStart() override;
  void OnLateUpdate() override;

  void Play();
  void InitNew(engine::Vec2 forceDirection, float newSpeed);
  void AllowLookAgain() { lookTempStop = false; }
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  engine::Vec3 CalculatePlatformMovement();
  void Look();
};

}  // namespace game
