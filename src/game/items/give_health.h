// A health pick-up: the player entering it is healed, with a red "+amount" floating text.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GiveHealth : public engine::Component {
 public:
  int healthToGive = 0;
  engine::ObjectRef Effect;  // template made at the pick-up (no rotation) when taken
  std::shared_ptr<engine::AudioClip> soundEffect;
  float soundEffectVolume = 0.5f;

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
