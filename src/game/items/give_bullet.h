// A bullet pick-up: touching it adds to the stored normal bullets, once.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

class GiveBullet : public engine::Component, public ITriggerPlayer {
 public:
  int bulletToAdd = 1;
  engine::ObjectRef Effect;  // template made at the pick-up when taken
  std::shared_ptr<engine::AudioClip> sound;
  float soundVolume = 0.5f;
  bool isWorked = false;

  static void Describe();
  // Sound, GameManager.AddNormalBullet, the effect, and the pick-up switched off; only once.
  void OnTrigger() override;
};

}  // namespace game
