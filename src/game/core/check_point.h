// A checkpoint: the player comes back here after losing a life. Taken once.
#pragma once

#include "engine/core/component.h"
#include "game/core/interfaces.h"

namespace game {

class CheckPoint : public engine::Component, public ITriggerPlayer {
 public:
  static void Describe();
  // Becomes the current checkpoint and switches its own trigger volume off.
  void OnTrigger() override;
};

}  // namespace game
