// The device behind the audio sources: a backend plays clips on voices. The engine starts with a
// silent backend that only keeps time; the front end installs SDL_mixer or the headless recorder.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; returns a voice id (≥ 0) or -1 when it cannot play. Volume 0..1.
  virtual int Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  // Volume 0..1 of a playing voice (mute is volume 0: the voice keeps running).
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Seconds the voice has played (wrapping for loops).
  virtual float Time(int voice) const = 0;
  // Called once per frame (pruning finished voices, etc.).
  virtual void Update() {}
};

// Voices tracked by time only: a voice plays for its clip length ÷ pitch (forever when looping),
// measured on the engine's real clock. The base of the recorder; the engine's default backend.
class SilentAudioBackend : public AudioBackend {
 public:
  int Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  bool IsPlaying(int voice) const override;
  float Time(int voice) const override;
  void Update() override;

 protected:
  struct Voice {
    float length = 0;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double started = 0;   // real clock when the played time was last anchored
    double playedAt = 0;  // seconds played up to `started`
  };
  static double Now();
  double Played(const Voice& v) const;
  const Voice* Find(int voice) const;
  std::unordered_map<int, Voice> voices_;  // ids are never reused
  int nextVoice_ = 0;
};

namespace audio {
// Replaces the backend (null: silent). Sources playing on the old one are stopped.
void SetBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& Backend();
// Pushes the sources' volume, mute and pitch to their voices; the audio system runs this every
// frame.
void SyncSources();
// Adds the per-frame sync to an engine and registers AudioSource for content.
void InstallAudio(Engine& engine);
void RegisterAudioKinds();
}  // namespace audio

}  // namespace engine
