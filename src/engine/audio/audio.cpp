/*
 * Turns the state of sound components into calls on one process-wide backend, and supplies a
 * default backend that makes no sound and works out voice positions from the engine's real clock.
 * A source holds the voice id that Play got from the backend, with -1 meaning it has none, and
 * enabling or disabling it adds it to or takes it from a shared list. At frame end, SyncSources
 * walks that list, sends volumes and pitches that differ from the last ones sent, then lets the
 * backend update. Bus loudness lives in the current engine, while the backend and the list are
 * static and outlast any one engine.
 */
#include "engine/audio/audio.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace engine {

// --- silent backend ---

double SilentAudioBackend::Now() {
  return Engine::Exists() ? Engine::Get().Time().realTime : 0;
}

// Position is the seconds banked in playedAt plus the time since the anchor, scaled by pitch. With
// playedAt 1, started 10, pitch 2 and a clock of 13, it is 1 + 3 × 2 = 7.
double SilentAudioBackend::Played(const Voice& v) const {
  return v.playedAt + (v.paused ? 0 : (Now() - v.started) * v.pitch);
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

int SilentAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  Voice v;
  v.length = clip.length;
  v.pitch = pitch > 0 ? pitch : 0;
  v.volume = volume;
  v.loop = loop;
  v.started = Now();
  const int id = nextVoice_++;
  voices_[id] = v;
  return id;
}

void SilentAudioBackend::Stop(int voice) {
  voices_.erase(voice);
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  Voice& v = it->second;
  // The time so far must be banked before the anchor and the flag change, since Played reads both.
  // On resume this keeps the paused stretch from counting.
  v.playedAt = Played(v);
  v.started = Now();
  v.paused = paused;
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

void SilentAudioBackend::SetPitch(int voice, float pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // Banking at the old pitch first means the new one applies only from now on; otherwise the
  // position would jump.
  v.playedAt = Played(v);
  v.started = Now();
  v.pitch = pitch > 0 ? pitch : 0;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  return v->loop || Played(*v) < v->length;
}

float SilentAudioBackend::Time(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  const double t = Played(*v);
  // A zero length must leave before fmod, which would give NaN. For a length of 2 and 5 seconds
  // played, a loop reports 1 and a single play reports 2.
  if (v->length <= 0) return 0;
  return static_cast<float>(v->loop ? std::fmod(t, v->length) : std::min<double>(t, v->length));
}

void SilentAudioBackend::Update() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    const Voice& v = it->second;
    // Paused voices are kept so that they can resume. A source may still hold an erased id, which
    // is harmless here: lookups miss it and ids are not handed out twice.
    if (!v.loop && !v.paused && Played(v) >= v.length)
      it = voices_.erase(it);
    else
      ++it;
  }
}

// --- backend selection ---

namespace audio {
namespace {
// The bus loudness belongs to the engine in use, so that a fresh engine starts at full volume.
struct AudioMix {
  float music = 1;
  float effects = 1;
};
std::unique_ptr<AudioBackend>& BackendSlot() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<SilentAudioBackend>();
  return b;
}
std::vector<AudioSource*>& SourceList() {
  static std::vector<AudioSource*> list;
  return list;
}
}  // namespace

void SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (AudioSource* s : SourceList()) {
    // An old id could name an unrelated voice on the new backend, so listed sources forget theirs
    // before the swap.
    s->voice = -1;
    s->sentVolume_ = s->sentPitch_ = -1;
  }
  BackendSlot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend& Backend() {
  return *BackendSlot();
}

void SetBusVolume(bool music, float volume) {
  AudioMix& mix = Engine::CurrentService<AudioMix>();
  // NaN and infinities count as full volume, because clamp would let NaN through.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  (music ? mix.music : mix.effects) = v;
}

float BusVolume(bool music) {
  const AudioMix& mix = Engine::CurrentService<AudioMix>();
  return music ? mix.music : mix.effects;
}

void SyncSources() {
  AudioBackend& b = Backend();
  for (AudioSource* s : SourceList()) {
    // One-shots keep no id on their source, so later volume, mute or pitch changes don't reach
    // them.
    if (s->voice < 0) continue;
    const float v = s->HeardVolume();
    if (v != s->sentVolume_) {
      b.SetVolume(s->voice, v);
      s->sentVolume_ = v;
    }
    if (s->pitch != s->sentPitch_) {
      b.SetPitch(s->voice, s->pitch);
      s->sentPitch_ = s->pitch;
    }
  }
  b.Update();
}

void RegisterAudioKinds() {
  AudioSource::Describe();
}

void InstallAudio(Engine& engine) {
  RegisterAudioKinds();
  engine.AddSystem(Phase::FrameEnd, [] { SyncSources(); });
}
}  // namespace audio

// --- AudioSource ---

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      musicBus(o.musicBus),
      mute(o.mute),
      volume(o.volume),
      pitch(o.pitch) {}

AudioSource::~AudioSource() {
  if (voice >= 0) audio::Backend().Stop(voice);
  if (listIndex_ < 0) return;
  auto& l = audio::SourceList();
  // Removes in constant time by moving the last source into this slot: taking A from [A, B, C]
  // leaves [C, B], and C's index becomes 0.
  l[listIndex_] = l.back();
  l[listIndex_]->listIndex_ = listIndex_;
  l.pop_back();
}

const std::vector<AudioSource*>& AudioSource::Enabled() {
  return audio::SourceList();
}

void AudioSource::Play() {
  if (voice >= 0) audio::Backend().Stop(voice);
  voice = -1;
  paused_ = false;
  if (!clip) return;
  const float v = HeardVolume();
  voice = audio::Backend().Play(*clip, v, pitch, loop);
  sentVolume_ = v;
  sentPitch_ = pitch;
  startedAt = Engine::Exists() ? Engine::Get().Time().realTime : 0;
}

void AudioSource::Stop() {
  if (voice >= 0) audio::Backend().Stop(voice);
  voice = -1;
  paused_ = false;
}

void AudioSource::Pause() {
  if (voice < 0 || paused_) return;
  audio::Backend().SetPaused(voice, true);
  paused_ = true;
}

bool AudioSource::IsPlaying() const {
  return voice >= 0 && !paused_ && audio::Backend().IsPlaying(voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  audio::Backend().Play(*c, HeardVolume(volumeScale), pitch, false);
}

float AudioSource::HeardVolume(float volumeScale) const {
  if (mute) return 0;
  // Clamping comes before the bus factor: volume 0.8 at scale 2 is capped at 1, so a bus at 0.5
  // gives 0.5, not 0.8.
  return std::clamp(volume * volumeScale, 0.0f, 1.0f) * audio::BusVolume(musicBus);
}

float AudioSource::Time() const {
  return voice >= 0 ? audio::Backend().Time(voice) : 0;
}

void AudioSource::OnEnable() {
  // The index check keeps a source from being listed twice.
  if (listIndex_ < 0) {
    listIndex_ = static_cast<int>(audio::SourceList().size());
    audio::SourceList().push_back(this);
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (listIndex_ < 0) return;
  auto& l = audio::SourceList();
  l[listIndex_] = l.back();
  l[listIndex_]->listIndex_ = listIndex_;
  l.pop_back();
  // Marks the source as unlisted, so the destructor won't remove a slot that now belongs to
  // another source.
  listIndex_ = -1;
}

void AudioSource::OnRemove() {
  Stop();
}

void AudioSource::Describe() {
  Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("musicBus", &AudioSource::musicBus)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
