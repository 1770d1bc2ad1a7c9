// Marks an object of the level content as a living enemy; nothing looks for it.
#pragma once

#include "engine/core/component.h"

namespace game {

class ThisIsALivingEnemy : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
