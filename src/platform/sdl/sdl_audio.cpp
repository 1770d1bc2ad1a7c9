#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace platform {

namespace {
constexpr int kChannels = 32;

class MixerBackend : public engine::AudioBackend {
 public:
  explicit MixerBackend(std::string contentDir) : dir_(std::move(contentDir)) {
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
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const engine::AudioClip& clip, float volume, float, bool loop) override {
    Mix_Chunk* chunk = Chunk(clip);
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
    lengths_[ch] = clip.length;
    loops_[ch] = loop;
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
  // SDL_mixer has no per-channel pitch; clips play at their own rate.
  void SetPitch(int, float) override {}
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

  std::string dir_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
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
