// A grab point: the player entering its trigger hangs from it until a jump lets go.
#pragma once

#include "engine/core/component.h"

namespace game {

class CheckRopePlayer : public engine::Component {
 public:
  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
