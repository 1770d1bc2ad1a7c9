// A plain point token: the player entering it shows its effect and sound, nothing more.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class ItemAddPoint : public engine::Component {
 public:
  engine::ObjectRef PointEffect;  // template made at the token (no rotation) when taken
  std::shared_ptr<engine::AudioClip> soundEffect;
  float soundEffectVolume = 0.5f;

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
