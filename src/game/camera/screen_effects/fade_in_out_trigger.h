// A trigger volume that sets off the full-screen fade when the player walks in, once unless
// useItAgain.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace game {

class FadeInOutTrigger : public engine::Component {
 public:
  bool overPlayer = false;
  float timeShow = 1;
  float timeHold = 0.5f;
  float timeHide = 1;
  bool useItAgain = false;
  engine::Color color{1, 1, 1, 1};
  std::shared_ptr<engine::AudioClip> sound;

  static void Describe();

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
