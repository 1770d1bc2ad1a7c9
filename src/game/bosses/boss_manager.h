// The base every boss derives from: the activation trigger starts the fight through Play().
#pragma once

#include "engine/core/component.h"

namespace game {

class BossManager : public engine::Component {
 public:
  virtual void Play() {}

  static void Describe();
};

}  // namespace game
