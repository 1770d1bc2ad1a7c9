// A pick-up that switches the special bullet on for the rest of the level.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class BulletNew : public engine::Component {
 public:
  engine::ObjectRef Effect;  // template
  std::shared_ptr<engine::AudioClip> sound;
  float soundVolume = 0.5f;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe();
};

}  // namespace game
