/*
 * Plays a scene's music and effects through two audio outputs that the manager adds to its own
 * object. Creation publishes the instance and prepares the outputs, and the first frame starts the
 * music and then applies the player's switches. The static calls look up the instance and do
 * nothing, or return 0, when it or the output is missing. The play calls meet in PlayOn, which
 * treats the music output and the effects output differently.
 */
#include "game/audio/sound_manager.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/ui/main_menu/menu_settings.h"

namespace game {

void SoundManager::Describe() {
  engine::Register<SoundManager>("SoundManager")
      .Base<engine::Component>()
      .Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
      .Field("musicsGame", &SoundManager::musicsGame)
      .Field("musicsGameVolume", &SoundManager::musicsGameVolume)
      .Field("soundClick", &SoundManager::soundClick)
      .Field("soundGamefinish", &SoundManager::soundGamefinish)
      .Field("soundGameover", &SoundManager::soundGameover)
      .Field("soundPause", &SoundManager::soundPause)
      .Field("soundCheckpoint", &SoundManager::soundCheckpoint)
      .Method("ClickBut", &SoundManager::ClickBut)
      .Method("PauseMusic", &SoundManager::PauseMusic);
}

// The manager created last becomes the instance. Comparing owners tells outputs made for this
// object from handles copied from another one, which would otherwise leave two managers driving
// the same output.
void SoundManager::OnCreate() {
  Instance = this;
  engine::SceneObject* self = Owner();
  // A copy of a created manager brings its outputs along; make them only once per object.
  if (!musicAudio || musicAudio->Owner() != self)
    musicAudio = self->AddComponent<engine::AudioSource>();
  if (!soundFx || soundFx->Owner() != self) soundFx = self->AddComponent<engine::AudioSource>();
  musicAudio->loop = true;
  musicAudio->musicBus = true;
  musicAudio->volume = 0.5f;
}

void SoundManager::OnStart() {
  // The player's loudness (and, at a run's first scene, the stored switches).
  MenuSettings::ApplyAtSceneStart();
  // Must come before the switches: this sets the volume to musicsGameVolume, and ApplySwitches
  // then lowers it to 0 if music is off. The music therefore runs silently and can be heard at
  // once when switched on.
  PlayMusic(musicsGame, musicsGameVolume);
  // Until the menus apply the run's switches themselves, the scene's manager does it once.
  ApplySwitches(GlobalValue::isMusic, GlobalValue::isSound);
}

// Clears the instance only if it is still this one, so removing an old manager does not cut off a
// newer one that has already taken over.
void SoundManager::OnRemove() {
  if (Instance.Get() == this) Instance = nullptr;
}

// On the music output the clip is replaced and a given volume is stored for good. On the other
// output the volume only scales this one shot: output 1 and volume 0.8 give 0.8, and output 0
// gives 0 whatever was asked. A null volume means the output's own. An empty clip returns first,
// leaving the current music and its volume alone.
void SoundManager::PlayOn(engine::AudioSource& out, const Clip& clip, const float* volume) {
  if (!clip) return;
  if (&out == musicAudio.Get()) {
    if (volume) out.volume = *volume;
    out.clip = clip;
    out.Play();
    return;
  }
  const float factor = out.volume * (volume ? *volume : 1.0f);
  out.PlayOneShot(clip, factor);
}

// The clip is checked here as well as in PlayOn because its name is read for the log.
void SoundManager::PlaySfx(const Clip& clip) {
  SoundManager* sm = Instance.Get();
  if (!sm || !clip) return;
  if (engine::AudioSource* fx = sm->soundFx.Get()) sm->PlayOn(*fx, clip, nullptr);
  engine::log::Info(clip->name);
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
  SoundManager* sm = Instance.Get();
  if (!sm) return;
  if (engine::AudioSource* fx = sm->soundFx.Get()) sm->PlayOn(*fx, clip, &volume);
}

// Keeps the output's present volume, so music that is switched off stays silent when the clip
// changes.
void SoundManager::PlayMusic(const Clip& clip) {
  SoundManager* sm = Instance.Get();
  if (!sm) return;
  if (engine::AudioSource* m = sm->musicAudio.Get()) sm->PlayOn(*m, clip, nullptr);
}

void SoundManager::PlayMusic(const Clip& clip, float volume) {
  SoundManager* sm = Instance.Get();
  if (!sm) return;
  if (engine::AudioSource* m = sm->musicAudio.Get()) sm->PlayOn(*m, clip, &volume);
}

void SoundManager::ResetMusic() {
  SoundManager* sm = Instance.Get();
  engine::AudioSource* m = sm ? sm->musicAudio.Get() : nullptr;
  if (!m) return;
  m->Stop();
  m->Play();
}

// Uses mute and not the volume, so the level set by the switches survives a pause and can even
// change during it.
void SoundManager::PauseMusic(bool isPause) {
  if (engine::AudioSource* m = musicAudio.Get()) m->mute = isPause;
}

float SoundManager::MusicVolume() {
  SoundManager* sm = Instance.Get();
  engine::AudioSource* m = sm ? sm->musicAudio.Get() : nullptr;
  return m ? m->volume : 0;
}
void SoundManager::MusicVolume(float v) {
  SoundManager* sm = Instance.Get();
  if (engine::AudioSource* m = sm ? sm->musicAudio.Get() : nullptr) m->volume = v;
}
float SoundManager::SoundVolume() {
  SoundManager* sm = Instance.Get();
  engine::AudioSource* fx = sm ? sm->soundFx.Get() : nullptr;
  return fx ? fx->volume : 0;
}
void SoundManager::SoundVolume(float v) {
  SoundManager* sm = Instance.Get();
  if (engine::AudioSource* fx = sm ? sm->soundFx.Get() : nullptr) fx->volume = v;
}

// With musicsGameVolume 0.5, music on gives 0.5 and off gives 0. A volume passed earlier to
// PlayMusic is overwritten.
void SoundManager::ApplySwitches(bool isMusic, bool isSound) {
  SoundManager* sm = Instance.Get();
  if (!sm) return;
  MusicVolume(isMusic ? sm->musicsGameVolume : 0);
  SoundVolume(isSound ? 1 : 0);
}

void SoundManager::Click() {
  if (SoundManager* sm = Instance.Get()) PlaySfx(sm->soundClick);
}

// Takes the clip from this object, unlike Click, but still plays it through the instance's effects
// output.
void SoundManager::ClickBut() {
  PlaySfx(soundClick);
}

}  // namespace game
