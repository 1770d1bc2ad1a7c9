// The headless audio backend: silent, and keeps a list of every clip started (one-shots, music
// and looping sources alike) so tests and automation can check what the player would hear.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace platform {

struct PlayedSound {
  std::string clip;  // clip name
  float volume = 1;  // 0..1 as it started (mute gives 0)
  float pitch = 1;
  bool loop = false;
  double time = 0;  // engine real clock when it started (seconds)
  uint64_t frame = 0;
};

class RecordingAudioBackend : public engine::SilentAudioBackend {
 public:
  int Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) override;
  const std::vector<PlayedSound>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  std::vector<PlayedSound> played_;
};

// The backend installed in the engine when it is the recorder, else null.
RecordingAudioBackend* CurrentRecorder();

}  // namespace platform
