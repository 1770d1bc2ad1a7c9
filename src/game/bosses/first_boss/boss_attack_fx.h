// A boss attack's lingering effect: a looped sound while it lasts, then a fade to transparent
// white and its removal a second later.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class BossAttackFx : public engine::Component {
 public:
  float time = 3;  // seconds before the fade
  std::shared_ptr<engine::AudioClip> sound;
  engine::Ref<engine::AudioSource> godAudioSource;

  void OnStart() override;
  void OnUpdate() override;
  void Disappear();

  static void Describe();

 private:
  bool fading_ = false;
};

}  // namespace game
