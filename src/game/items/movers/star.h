// A mover that draws its object toward the current player at 2 units per second; the magnet
// adds one per physics step to each coin in its reach, so their pull adds up.
#pragma once

#include "engine/core/component.h"

namespace game {

class Star : public engine::Component {
 public:
  static constexpr float kSpeed = 2.0f;  // units per second

  static void Describe();
  // Moves at most kSpeed × frame time toward the player, landing on it when nearer.
  void OnUpdate() override;
};

}  // namespace game
