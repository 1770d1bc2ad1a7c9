// A trigger volume above a PlatformController that lets the platform run only while the player
// stands above it (or, without needKeepContact, from the first time they do).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "game/level/platforms/platform_controller.h"

namespace game {

class PlatformControllerTriggerHelper : public engine::Component {
 public:
  static void Describe();

  bool needKeepContact = true;
  bool moveWhenLedge = true;      // not used
  bool moveWhenClimbVine = true;  // not used
  bool moveWhenStandOn = true;    // not used
  bool isDetectPlayer = false;
  engine::Ref<PlatformController> platformController;
  bool allowWork = false;    // not used
  bool sentMessage = false;  // not used

  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
