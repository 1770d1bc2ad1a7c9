// A looping sound of a level object, heard only while the current player is near.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class PlaySoundWhenPlayerInRange : public engine::Component {
 public:
  float volume = 0.6f;  // 0..1 while the player is in range
  std::shared_ptr<engine::AudioClip> movingSound;
  float playDistancePlayer = 6;  // world units

  static void Describe();

  void OnStart() override;
  // Every 0.1 s: the loop's volume is `volume` in range, else 0. Silent while sound is off.
  void CheckingPlayer();
  engine::AudioSource* Source() const { return source_.Get(); }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
