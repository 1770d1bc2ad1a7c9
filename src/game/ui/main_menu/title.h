// Marks the menu's title picture; it has no behaviour of its own.
#pragma once

#include "engine/core/component.h"

namespace game {

class Title : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
