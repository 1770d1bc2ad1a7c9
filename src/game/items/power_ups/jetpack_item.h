// The jetpack pick-up: a sound, an effect, and it is gone.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class JetpackItem : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> sound;
  float soundVolume = 0.5f;
  engine::ObjectRef Effect;  // template made at the item (its rotation) when taken

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
