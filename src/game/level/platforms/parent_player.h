// While the player's collider stays in this trigger volume, the player rides as a child of
// this object (keeping its world placement).
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics.h"

namespace game {

class ParentPlayer : public engine::Component {
 public:
  static void Describe();
  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
