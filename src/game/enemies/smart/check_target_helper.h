// The sight sensor of the smart enemies: a fan of lines ahead, a circle or a box, against the
// target layers.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace game {

class CheckTargetHelper : public engine::Component {
 public:
  enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

  CheckTargetType checkTargetType = CheckTargetType::LookAHead;
  engine::LayerMask targetLayer;
  engine::ObjectRef checkPoint;  // own object when empty
  float detectDistance = 5;      // units ahead
  float width = 5;               // vertical spread of the fan, units
  int numberLineCheck = 5;       // the fan has this many lines plus one
  float radius = 3;
  engine::Vec2 circleOffset;  // x mirrored to the direction asked for
  engine::Vec2 size{5, 2};
  engine::Vec2 boxOffset;  // x mirrored to the direction asked for
  int dir = 1;
  engine::Vec3 limitUp;

  // The target object found looking in `direction` (+1 right, −1 left), or null. Any hook.
  engine::SceneObject* CheckTarget(int direction);
  // Whether a look-ahead fan of length `customDistance` in `direction` hits a target.
  bool CheckTargetManual(int direction, float customDistance);

  static void Describe();

 private:
  engine::SceneObject* Origin();
};

}  // namespace game
