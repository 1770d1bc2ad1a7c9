// The finish flag: reaching it wins the level, once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

class GameFinishFlag : public engine::Component, public ITriggerPlayer {
 public:
  engine::ObjectRef fireObj;  // shown when the flag is reached; hidden on the first frame

  static void Describe();
  void OnStart() override;
  // Only while playing: shows fireObj and tells the game manager the level is won.
  void OnTrigger() override;
};

}  // namespace game
