// The sound player of a scene: one looping music output and one effects output for
// overlapping one-shots. Every call is static and acts on the scene's instance.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static inline engine::Ref<SoundManager> Instance;

  Clip beginSoundInMainMenu;
  Clip musicsGame;                // the scene's music, started on the first frame
  float musicsGameVolume = 0.5f;  // 0..1, also restored when music is switched back on
  Clip soundClick;
  Clip soundGamefinish;
  Clip soundGameover;
  Clip soundPause;
  Clip soundCheckpoint;
  engine::Ref<engine::AudioSource> musicAudio;  // made on creation: looping, volume 0.5
  engine::Ref<engine::AudioSource> soundFx;     // made on creation

  static void Describe();

  void OnCreate() override;
  void OnStart() override;
  void OnRemove() override;

  // One-shot on the effects output at SoundVolume, logged by clip name; nothing without a
  // sound manager or a clip.
  static void PlaySfx(const Clip& clip);
  // One-shot at SoundVolume × volume (0..1); not logged.
  static void PlaySfx(const Clip& clip, float volume);
  // Replaces the music by `clip`, looping from its start (also when it is the clip playing).
  static void PlayMusic(const Clip& clip);
  // As PlayMusic, and the music output's volume becomes `volume` (0..1).
  static void PlayMusic(const Clip& clip, float volume);
  // Starts the current music again from its beginning.
  static void ResetMusic();
  // Mutes (true) or unmutes the music; it keeps running silently meanwhile.
  void PauseMusic(bool isPause);
  // Volume 0..1 of the music output (0 without a sound manager).
  static float MusicVolume();
  static void MusicVolume(float v);
  // Volume 0..1 of the effects output (0 without a sound manager).
  static float SoundVolume();
  static void SoundVolume(float v);
  // The switches of the menus: music on restores musicsGameVolume, off is 0; sound on is 1.
  static void ApplySwitches(bool isMusic, bool isSound);
  static void Click();
  void ClickBut();

 private:
  void PlayOn(engine::AudioSource& out, const Clip& clip, const float* volume);
};

}  // namespace game
