// Sound clips and audio sources (music, looping sources on objects, overlapping one-shots).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine {

struct AudioClip {
  std::string name;  // file name without folder and extension
  std::string path;
  float length = 0;  // seconds
};

template <>
struct AssetTraits<AudioClip> {
  static constexpr const char* kTypeName = "AudioClip";
};

class AudioSource : public Component {
 public:
  static void Describe();
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool musicBus = false;  // heard at the music loudness of the mix, else at the effects one
  bool mute = false;      // muting keeps the clip running silently
  float volume = 1;       // 0..1
  float pitch = 1;

  // Plays `clip` from the start (restarts when already playing).
  void Play();
  void Stop();
  void Pause();
  bool IsPlaying() const;
  // Plays a clip over whatever plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  // Seconds into the clip.
  float Time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnRemove() override;
  int voice = -1;  // backend voice, -1 when silent
  double startedAt = 0;

  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;
  // Every enabled source (the audio system syncs their volume and mute to the device).
  static const std::vector<AudioSource*>& Enabled();
  // What the voice is sent: volume × the bus loudness, 0 when muted.
  float HeardVolume(float volumeScale = 1) const;
  // Volume, mute and pitch as last pushed to the voice.
  float sentVolume_ = -1;
  float sentPitch_ = -1;

 private:
  int listIndex_ = -1;
  bool paused_ = false;
};

namespace audio {
// The player's loudness of the two buses (music, everything else), 0..1, multiplying every
// source's own volume. Both are 1 in a new engine.
void SetBusVolume(bool music, float volume);
float BusVolume(bool music);
}  // namespace audio

}  // namespace engine
