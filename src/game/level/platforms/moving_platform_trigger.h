// A two-point lift on a trigger volume: runs towards point2 while the player stands on it and
// returns to point1 when they leave, with a looping working sound.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/animator_ids.h"
#include "game/core/game_state.h"

namespace game {

class MovingPlatformTrigger : public engine::Component, public IListener {
 public:
  static constexpr int kExecutionOrder = 50;
  static void Describe();

  bool moveWhenLedge = true;      // not used
  bool moveWhenClimbVine = true;  // not used
  bool moveWhenStandOn = true;    // not used
  bool isDetectPlayer = false;
  float speedForward = 9;   // units per second
  float speedBackward = 3;  // units per second
  engine::ObjectRef movingObj;
  engine::ObjectRef point1, point2;
  int nextPoint = 0;  // not used
  bool isMoving = false;
  std::shared_ptr<engine::AudioClip> clickSound;  // not used
  std::shared_ptr<engine::AudioClip> movingSound;
  engine::Ref<engine::AudioSource> movingSoundSrc;
  engine::Ref<engine::Animator> chainAnim;
  engine::Ref<engine::Animator> platformAnim;
  bool isLoop = true;
  bool isFinishWay = false;
  bool isMoveFoward = true;
  engine::Vec3 lastPos;
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Move();
  void Stop();
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }

 private:
  engine::AnimatorIds<1> isWorkingId_{{"isWorking"}};
};

}  // namespace game
