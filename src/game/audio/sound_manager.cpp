#include "game/audio/sound_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void SoundManager::OnCreate() {
  Instance = this;
  // A copy of the object already carries the copied output.
  if (!soundFx || soundFx->Owner() != Owner())
    soundFx = Owner()->AddComponent<engine::AudioSource>();
}

void SoundManager::PlaySfx(const Clip& clip) {
  SoundManager* m = Instance.Get();
  if (!m || !clip) return;
  PlaySfx(clip, 1);
  engine::log::Info(clip->name);
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
  SoundManager* m = Instance.Get();
  if (!m || !clip) return;
  if (engine::AudioSource* fx = m->soundFx.Get()) fx->PlayOneShot(clip, fx->volume * volume);
}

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
      .Field("soundCheckpoint", &SoundManager::soundCheckpoint);
}

}  // namespace game
