// The sound player of a scene: an effects output for overlapping one-shots that any component
// reaches through the static PlaySfx. Music and the volume settings come with the sound manager
// proper; the scene's clips are content.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  static void Describe();
  using Clip = std::shared_ptr<engine::AudioClip>;
  static inline engine::Ref<SoundManager> Instance;

  Clip beginSoundInMainMenu;
  Clip musicsGame;
  float musicsGameVolume = 0.5f;
  Clip soundClick;
  Clip soundGamefinish;
  Clip soundGameover;
  Clip soundPause;
  Clip soundCheckpoint;
  engine::Ref<engine::AudioSource> soundFx;  // the effects output, made on creation

  void OnCreate() override;

  // Plays `clip` as a one-shot on the effects output and logs its name; nothing without a
  // sound manager in the scene or without a clip.
  static void PlaySfx(const Clip& clip);
  // The same at `volume` (0..1, times the effects volume), without the log line.
  static void PlaySfx(const Clip& clip, float volume);
};

}  // namespace game
