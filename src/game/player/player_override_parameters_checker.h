// On the player's object, with a trigger collider: applies the override zones it stays in.
#pragma once

#include "engine/core/component.h"

namespace game {

class PlayerOverrideParametersChecker : public engine::Component {
 public:
  static void Describe();
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
