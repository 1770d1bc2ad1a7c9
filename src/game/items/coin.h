// A coin of the level: touching it adds to the level's coins, once.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

class Coin : public engine::Component, public ITriggerPlayer {
 public:
  int coinToAdd = 1;
  engine::ObjectRef Effect;  // template made at the coin when taken
  std::shared_ptr<engine::AudioClip> sound;
  float soundVolume = 0.5f;
  bool isWorked = false;

  static void Describe();
  // Sound, GameManager.AddCoin, the effect, and the coin switched off; a second touch (two
  // colliders in one frame) does nothing.
  void OnTrigger() override;
};

}  // namespace game
