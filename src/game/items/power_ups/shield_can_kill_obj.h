// Marker: an object a shield switches off when it takes the object's hit.
#pragma once

#include "engine/core/component.h"

namespace game {

class ShieldCanKillObj : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
