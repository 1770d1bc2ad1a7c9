// Marker: a pick-up that gives the magnet.
#pragma once

#include "engine/core/component.h"

namespace game {

class MagnetItem : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
