// A path mover without passengers (scenery, hazards): follows its way points in its own axes,
// optionally held until Play() and delayed at the start.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class SimplePathedMoving : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  bool use = true;
  bool manualControl = false;
  bool _manualControl = false;
  float delayOnStart = 0;  // seconds
  std::shared_ptr<engine::AudioClip> soundWhenMoveNextTarget;
  float playSoundWhenPlayerInRange = 8;
  std::vector<engine::Vec3> localWaypoints;
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  bool loop = true;
  float waitTime = 0.5f;
  float easeAmount = 0;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  bool isPlaying = false;

  void OnStart() override;
  void OnLateUpdate() override;

  // Settings for a mover made in code (before its first frame).
  void Init(float delay, float speed, const std::vector<engine::Vec3>& localWaypoints, bool loop);
  void Play() { _manualControl = false; }
  engine::Vec3 CalculatePlatformMovement();

 private:
  engine::Routine StartCo();
};

}  // namespace game
