#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "platform/sdl/resample.h"

namespace platform {

namespace {
constexpr int kChannels = 32;
// Clips at least this long stream from their file instead of being decoded whole up front.
constexpr float kStreamSeconds = 10.0f;

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

class MixerBackend : public engine::AudioBackend {
 public:
  explicit MixerBackend(std::string contentDir) : dir_(std::move(contentDir)) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // With another sample format channels_ and freq_ stay 0, which turns off resampling in Pitched
    // and makes ChunkSeconds return 0.
    if (Mix_QuerySpec(&freq, &format, &channels) != 0 && format == AUDIO_S16SYS) {
      channels_ = channels;
      freq_ = freq;
    }
    Mix_AllocateChannels(kChannels);
    owner_.assign(kChannels, -1);
    started_.assign(kChannels, 0);
    lengths_.assign(kChannels, 0);
    loops_.assign(kChannels, false);
  }
  ~MixerBackend() override {
    // Playback stops first, then the loaded sounds are freed, and the device closes last, because
    // the mixer must not read a freed chunk and the free calls need the mixer still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [p, m] : musics_)
      if (m) Mix_FreeMusic(m);
    for (auto& [p, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    for (auto& [k, c] : pitched_)
      if (c) {
        // Mix_QuickLoad_RAW does not take over the sample buffer, so Mix_FreeChunk would leave it
        // allocated.
        SDL_free(c->abuf);
        c->abuf = nullptr;
        Mix_FreeChunk(c);
      }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) override {
    if (Streams(clip, pitch)) {
      // If the file cannot be opened or started as music, the clip falls through to PlayChunk and
      // gets a channel instead.
      if (Mix_Music* m = Music(clip); m && Mix_PlayMusic(m, loop ? -1 : 0) == 0) {
        Mix_VolumeMusic(ToMix(volume));
        const int id = next_++;
        music_ = {id, SDL_GetTicks64(), MusicLength(clip, m), loop, clip};
        return id;
      }
    }
    return PlayChunk(clip, volume, pitch, loop, next_++);
  }
  void Stop(int voice) override {
    if (IsMusic(voice)) {
      Mix_HaltMusic();
      music_.voice = -1;
      return;
    }
    const int ch = Channel(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owner_[ch] = -1;
  }
  void SetPaused(int voice, bool paused) override {
    if (IsMusic(voice)) {
      if (paused)
        Mix_PauseMusic();
      else
        Mix_ResumeMusic();
      return;
    }
    const int ch = Channel(voice);
    if (ch < 0) return;
    if (paused)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }
  void SetVolume(int voice, float volume) override {
    if (IsMusic(voice)) {
      Mix_VolumeMusic(ToMix(volume));
      return;
    }
    const int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, ToMix(volume));
  }
  // SDL_mixer has no per-channel pitch: the voice starts again with the clip resampled to the
  // new pitch (looping sources change pitch rarely; footsteps keep theirs). A streamed clip
  // moves to a decoded, resampled chunk under the same voice id.
  void SetPitch(int voice, float pitch) override {
    if (IsMusic(voice)) {
      // The stream already runs at its own pitch, so a pitch within 0.001 of 1 needs no restart.
      if (std::fabs(pitch - 1.0f) < 1e-3f) return;
      const int volume = Mix_VolumeMusic(-1);
      // Copied before the stream is given up: PlayChunk needs the clip, loop flag and voice id,
      // and reusing the id keeps the caller's handle working.
      const Stream was = music_;
      Mix_HaltMusic();
      music_.voice = -1;
      const int id = PlayChunk(was.clip, 1, pitch, was.loop, was.voice);
      if (const int ch = Channel(id); ch >= 0) Mix_Volume(ch, volume);
      return;
    }
    const int ch = Channel(voice);
    if (ch < 0) return;
    const engine::AudioClip clip = clips_[ch];
    Mix_Chunk* chunk = Pitched(clip, pitch);
    if (!chunk) return;
    // Carried over in mixer units, so the restart keeps the loudness without a round trip through
    // ToMix.
    const int volume = Mix_Volume(ch, -1);
    Mix_HaltChannel(ch);
    if (Mix_PlayChannel(ch, chunk, loops_[ch] ? -1 : 0) < 0) {
      owner_[ch] = -1;
      return;
    }
    Mix_Volume(ch, volume);
    // The clip starts again from its beginning, so its clock restarts too.
    started_[ch] = SDL_GetTicks64();
    lengths_[ch] = ChunkSeconds(*chunk);
    if (lengths_[ch] <= 0) lengths_[ch] = pitch > 0 ? clip.length / pitch : clip.length;
  }
  bool IsPlaying(int voice) const override {
    if (IsMusic(voice)) return Mix_PlayingMusic() != 0;
    const int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch);
  }
  float Time(int voice) const override {
    if (IsMusic(voice)) {
      const float t = static_cast<float>(SDL_GetTicks64() - music_.started) / 1000.0f;
      if (music_.length <= 0) return 0;
      // Nine and a half seconds into a 4 second clip gives 1.5 when looping and 4 when not.
      return music_.loop ? std::fmod(t, music_.length) : std::min(t, music_.length);
    }
    const int ch = Channel(voice);
    if (ch < 0) return 0;
    const float t = static_cast<float>(SDL_GetTicks64() - started_[ch]) / 1000.0f;
    if (lengths_[ch] <= 0) return 0;
    return loops_[ch] ? std::fmod(t, lengths_[ch]) : std::min(t, lengths_[ch]);
  }

 private:
  // The one clip SDL_mixer streams from its file (the game plays one music at a time).
  struct Stream {
    int voice = -1;
    uint64_t started = 0;
    float length = 0;
    bool loop = false;
    engine::AudioClip clip;
  };

  bool IsMusic(int voice) const { return voice >= 0 && voice == music_.voice; }
  // Long or compressed clips at their own pitch stream while the music stream is free; the rest
  // (effects, a second long clip, another pitch) are decoded chunks.
  bool Streams(const engine::AudioClip& clip, float pitch) const {
    // Written as a negated comparison so that a NaN pitch is turned away too.
    if (!(std::fabs(pitch - 1.0f) < 1e-3f)) return false;
    // A finished stream keeps its id in music_.voice, so the mixer is asked whether it is still
    // playing.
    if (music_.voice >= 0 && Mix_PlayingMusic()) return false;
    const std::string& key = clip.path.empty() ? clip.name : clip.path;
    return clip.length >= kStreamSeconds || EndsWith(key, ".ogg") || EndsWith(key, ".OGG");
  }
  static float MusicLength(const engine::AudioClip& clip, Mix_Music* m) {
    if (clip.length > 0) return clip.length;
    // Mix_MusicDuration gives a negative value when the length is unknown; the 0 returned then
    // makes Time report 0.
    const double d = Mix_MusicDuration(m);
    return d > 0 ? static_cast<float>(d) : 0.0f;
  }
  // Plays the clip on a mixer channel under voice `id`.
  int PlayChunk(const engine::AudioClip& clip, float volume, float pitch, bool loop, int id) {
    Mix_Chunk* chunk = Pitched(clip, pitch);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
      // Every channel busy: take the oldest non-looping one.
      ch = OldestOneShot();
      // With all 32 channels looping there is nothing to give up, and PlayChunk returns -1.
      if (ch < 0) return -1;
      Mix_HaltChannel(ch);
      ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
      if (ch < 0) return -1;
    }
    Mix_Volume(ch, ToMix(volume));
    owner_[ch] = id;
    started_[ch] = SDL_GetTicks64();
    // Ogg clips come without a length from the content; the decoded chunk has it.
    const float length = clip.length > 0 ? clip.length : ChunkSeconds(*chunk);
    // A 3 second clip at pitch 1.5 lasts 2 seconds; a length measured on the chunk already
    // reflects what plays, so it is not divided again.
    lengths_[ch] = pitch > 0 && clip.length > 0 ? length / pitch : length;
    loops_[ch] = loop;
    clips_[ch] = clip;
    return id;
  }
  static int ToMix(float v) {
    // Full volume is MIX_MAX_VOLUME, 128, so 0.5 becomes 64; values outside 0..1 are clamped.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  int Channel(int voice) const {
    if (voice < 0) return -1;
    // owner_ keeps the id after a clip ends by itself, so a match counts only while the channel
    // plays or is paused.
    for (int ch = 0; ch < kChannels; ++ch)
      if (owner_[ch] == voice) return Mix_Playing(ch) || Mix_Paused(ch) ? ch : -1;
    return -1;
  }
  int OldestOneShot() const {
    int best = -1;
    for (int ch = 0; ch < kChannels; ++ch)
      if (!loops_[ch] && (best < 0 || started_[ch] < started_[best])) best = ch;
    return best;
  }
  std::string Resolve(const std::string& key) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(key);
    // A relative path that exists from the working folder wins over the same path under the
    // content folder.
    if (p.is_relative() && !fs::exists(p, ec) && !dir_.empty()) p = fs::path(dir_) / p;
    return p.string();
  }
  // The clip opened for streaming (headers only; decoding happens as it plays).
  Mix_Music* Music(const engine::AudioClip& clip) {
    const std::string key = clip.path.empty() ? clip.name : clip.path;
    auto it = musics_.find(key);
    if (it != musics_.end()) return it->second;
    const std::string p = Resolve(key);
    Mix_Music* m = Mix_LoadMUS(p.c_str());
    if (!m) engine::log::Warning("audio: cannot stream " + p + ": " + Mix_GetError());
    // A failed load is stored as null, so it is warned about once and not tried again.
    musics_[key] = m;
    return m;
  }
  Mix_Chunk* Chunk(const engine::AudioClip& clip) {
    const std::string key = clip.path.empty() ? clip.name : clip.path;
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    const std::string p = Resolve(key);
    Mix_Chunk* c = Mix_LoadWAV(p.c_str());
    if (!c) engine::log::Warning("audio: cannot load " + p + ": " + Mix_GetError());
    chunks_[key] = c;
    return c;
  }

  float ChunkSeconds(const Mix_Chunk& c) const {
    if (channels_ <= 0 || freq_ <= 0) return 0;
    // Stereo at 44100 frames per second takes 4 bytes a frame, so 176400 bytes are 1 second.
    return static_cast<float>(c.alen) / static_cast<float>(sizeof(int16_t) * channels_ * freq_);
  }

  // The clip at `pitch`: the loaded chunk itself at pitch 1, else a copy resampled once and
  // kept for the run (pitches are few: footsteps and a handful of looping sounds).
  Mix_Chunk* Pitched(const engine::AudioClip& clip, float pitch) {
    Mix_Chunk* base = Chunk(clip);
    if (!base || !(pitch > 0) || std::fabs(pitch - 1.0f) < 1e-3f) return base;
    if (channels_ <= 0) {
      if (!warnedFormat_)
        engine::log::Warning(
            "audio: the device's sample format cannot be resampled; clips play "
            "at their own pitch");
      warnedFormat_ = true;
      return base;
    }
    // The key rounds the pitch to thousandths and the resampling uses that same rounded value, so
    // 1.2341 and 1.2343 share one copy made at 1.234.
    const long milli = std::lround(pitch * 1000.0f);
    const std::string key =
        (clip.path.empty() ? clip.name : clip.path) + "@" + std::to_string(milli);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second ? it->second : base;
    const size_t frames = base->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
    std::vector<int16_t> out = ResampleS16(reinterpret_cast<const int16_t*>(base->abuf), frames,
                                           channels_, static_cast<float>(milli) / 1000.0f);
    Mix_Chunk* c = nullptr;
    if (!out.empty()) {
      const size_t bytes = out.size() * sizeof(int16_t);
      auto* buf = static_cast<Uint8*>(SDL_malloc(bytes));
      if (buf) {
        std::memcpy(buf, out.data(), bytes);
        c = Mix_QuickLoad_RAW(buf, static_cast<Uint32>(bytes));
        if (!c) SDL_free(buf);
      }
    }
    pitched_[key] = c;  // null: resampling failed, the clip plays at its own pitch
    return c ? c : base;
  }

  std::string dir_;
  int channels_ = 0;  // device channels when its format is 16-bit (resampling possible)
  int freq_ = 0;      // device frames per second
  bool warnedFormat_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Chunk*> pitched_;
  std::unordered_map<std::string, Mix_Music*> musics_;
  Stream music_;
  std::vector<engine::AudioClip> clips_ = std::vector<engine::AudioClip>(kChannels);  // per channel
  std::vector<int> owner_;
  std::vector<uint64_t> started_;
  std::vector<float> lengths_;
  std::vector<bool> loops_;
  int next_ = 0;
};
}  // namespace

std::unique_ptr<engine::AudioBackend> OpenMixerAudio(const std::string& contentDir) {
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
      return std::make_unique<MixerBackend>(contentDir);
    why = Mix_GetError();
    Mix_Quit();
    // SDL's audio layer stays up until SDL_Quit: closing it here would wait for its device
    // watcher thread to wake (up to a tenth of a second), holding up the first picture.
  }
  engine::log::Warning("audio: no audio device (" + why + "); the game runs without sound");
  return std::make_unique<engine::SilentAudioBackend>();
}

}  // namespace platform
