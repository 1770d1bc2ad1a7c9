// A spring pad: the player standing on it is thrown up (the player computes the speed from
// pushHeight); the spring plays its bounce.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"

namespace game {

class Spring : public engine::Component {
 public:
  static void Describe();

  float pushHeight = 5;  // world units
  std::shared_ptr<engine::AudioClip> soundEffect;
  float soundEffectVolume = 0.5f;
  engine::Ref<engine::Animator> anim;

  void OnCreate() override;
  // The bounce: "jump" on the animator and the spring's sound.
  void Push();
};

}  // namespace game
