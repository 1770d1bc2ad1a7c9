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

class MixerBackend : public engine::AudioBackend {
 public:
  explicit MixerBackend(std::string contentDir) : dir_(std::move(contentDir)) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0 && format == AUDIO_S16SYS)
      channels_ = channels;
    Mix_AllocateChannels(kChannels);
    owner_.assign(kChannels, -1);
    started_.assign(kChannels, 0);
    lengths_.assign(kChannels, 0);
    loops_.assign(kChannels, false);
  }
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [p, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    for (auto& [k, c] : pitched_)
      if (c) {
        SDL_free(c->abuf);
        c->abuf = nullptr;
        Mix_FreeChunk(c);
      }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) override {
    Mix_Chunk* chunk = Pitched(clip, pitch);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
      // Every channel busy: take the oldest non-looping one.
      ch = OldestOneShot();
      if (ch < 0) return -1;
      Mix_HaltChannel(ch);
      ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
      if (ch < 0) return -1;
    }
    Mix_Volume(ch, ToMix(volume));
    const int id = next_++;
    owner_[ch] = id;
    started_[ch] = SDL_GetTicks64();
    // Ogg clips come without a length from the content; the decoded chunk has it.
    const float length = clip.length > 0 ? clip.length : ChunkSeconds(*chunk);
    lengths_[ch] = pitch > 0 && clip.length > 0 ? length / pitch : length;
    loops_[ch] = loop;
    clips_[ch] = clip;
    return id;
  }
  void Stop(int voice) override {
    const int ch = Channel(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    owner_[ch] = -1;
  }
  void SetPaused(int voice, bool paused) override {
    const int ch = Channel(voice);
    if (ch < 0) return;
    if (paused)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }
  void SetVolume(int voice, float volume) override {
    const int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, ToMix(volume));
  }
  // SDL_mixer has no per-channel pitch: the voice starts again with the clip resampled to the
  // new pitch (looping sources change pitch rarely; footsteps keep theirs).
  void SetPitch(int voice, float pitch) override {
    const int ch = Channel(voice);
    if (ch < 0) return;
    const engine::AudioClip clip = clips_[ch];
    Mix_Chunk* chunk = Pitched(clip, pitch);
    if (!chunk) return;
    const int volume = Mix_Volume(ch, -1);
    Mix_HaltChannel(ch);
    if (Mix_PlayChannel(ch, chunk, loops_[ch] ? -1 : 0) < 0) {
      owner_[ch] = -1;
      return;
    }
    Mix_Volume(ch, volume);
    started_[ch] = SDL_GetTicks64();
    lengths_[ch] = ChunkSeconds(*chunk);
    if (lengths_[ch] <= 0) lengths_[ch] = pitch > 0 ? clip.length / pitch : clip.length;
  }
  bool IsPlaying(int voice) const override {
    const int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch);
  }
  float Time(int voice) const override {
    const int ch = Channel(voice);
    if (ch < 0) return 0;
    const float t = static_cast<float>(SDL_GetTicks64() - started_[ch]) / 1000.0f;
    if (lengths_[ch] <= 0) return 0;
    return loops_[ch] ? std::fmod(t, lengths_[ch]) : std::min(t, lengths_[ch]);
  }

 private:
  static int ToMix(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  int Channel(int voice) const {
    if (voice < 0) return -1;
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
  Mix_Chunk* Chunk(const engine::AudioClip& clip) {
    const std::string key = clip.path.empty() ? clip.name : clip.path;
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(key);
    if (p.is_relative() && !fs::exists(p, ec) && !dir_.empty()) p = fs::path(dir_) / p;
    Mix_Chunk* c = Mix_LoadWAV(p.string().c_str());
    if (!c) engine::log::Warning("audio: cannot load " + p.string() + ": " + Mix_GetError());
    chunks_[key] = c;
    return c;
  }

  float ChunkSeconds(const Mix_Chunk& c) const {
    if (channels_ <= 0 || freq_ <= 0) return 0;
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  engine::log::Warning("audio: no audio device (" + why + "); the game runs without sound");
  return std::make_unique<engine::SilentAudioBackend>();
}

}  // namespace platform
