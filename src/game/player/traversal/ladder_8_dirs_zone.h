// Marks a ladder on which the player also climbs sideways, at the ladder checker's speed.
#pragma once

#include "engine/core/component.h"

namespace game {

class Ladder8DirsZone : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
