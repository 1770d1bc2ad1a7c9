// The body of an item that pops up and falls back (with the ray-cast controller): thrown up at
// a random speed on its first frame, then falling under its own gravity until it lands.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class Controller2D;

class SpawnItem : public engine::Component {
 public:
  float timeToLive = 0;  // seconds before the item is removed; 0 keeps it
  float gravity = 35;
  float minForce = 9;  // range of the upward speed it is thrown with
  float maxForce = 9;
  engine::Vec3 velocity;

  static void Describe();
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<Controller2D> controller_;
};

}  // namespace game
