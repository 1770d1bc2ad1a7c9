/*
 * Notes each started clip with its settings and the engine's time, then lets the silent backend
 * handle the playback call.
 */
#include "platform/headless/recording_audio.h"

namespace platform {

int RecordingAudioBackend::Play(const engine::AudioClip& clip, float volume, float pitch,
                                bool loop) {
  PlayedSound p;
  p.clip = clip.name;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  // Without an engine the time and frame stay at 0.
  if (engine::Engine::Exists()) {
    p.time = engine::Engine::Get().Time().realTime;
    p.frame = engine::Engine::Get().Time().frameCount;
  }
  played_.push_back(p);
  return SilentAudioBackend::Play(clip, volume, pitch, loop);
}

RecordingAudioBackend* CurrentRecorder() {
  return dynamic_cast<RecordingAudioBackend*>(&engine::audio::Backend());
}

}  // namespace platform
