// A simple follow camera for scenes without CameraFollow: eases towards a target every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class CameraController : public engine::Component {
 public:
  static void Describe();
  static constexpr int kExecutionOrder = 100;

  engine::ObjectRef target;  // if empty, the object named "Character" on the first frame
  float trackingSpeed = 2;   // fraction per second is trackingSpeed × 3

  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace game
