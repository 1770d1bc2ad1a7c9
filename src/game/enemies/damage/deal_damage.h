// A one-off blow: on its first frame it damages what a box around it overlaps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace game {

class DealDamage : public engine::Component {
 public:
  engine::Vec2 attackZone;  // box size, world units
  engine::LayerMask CollisionMask;
  float dealDamage = 30;
  engine::Vec2 pushObject{5, 1};
  bool multiDamage = true;  // every victim, or only the first

  void OnStart() override;

  static void Describe();
};

}  // namespace game
