// A trigger volume that zooms the follow camera to `zoomValue` while the player stands in it.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics.h"

namespace game {

class ZoomZone : public engine::Component {
 public:
  static void Describe();
  float zoomValue = 2.5f;  // orthographic size asked for, world units
  bool isZooming = false;

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
