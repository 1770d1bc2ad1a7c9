// Marker: the object is destroyed when the player's head bumps it from below.
#pragma once

#include "engine/core/component.h"

namespace game {

class CanBeHitByPlayerHead : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
