#include "game/core/reset_data.h"

#include "engine/core/fields.h"

#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"

namespace game {

void ResetData::OnStart() {
  soundManager = engine::FindFirst<SoundManager>();
}

void ResetData::Reset() {
  if (SoundManager* sm = soundManager.Get()) SoundManager::PlaySfx(sm->soundClick);
  GlobalValue::LevelPass(0);
}

void ResetData::ResetGame() {
  SoundManager::Click();
  engine::Engine& e = engine::Engine::Get();
  e.Preferences().DeleteAll();
  if (ICharacterHolder* holder = ICharacterHolder::Instance.Get()) holder->UpdateUnlockCharacter();
  int index = e.Scenes().ActiveIndex();
  if (index >= 0) e.Scenes().LoadAsync(index);
}

void ResetData::Describe() {
  engine::Register<ResetData>("ResetData")
      .Base<engine::Component>()
      .Method("Reset", &ResetData::Reset)
      .Method("ResetGame", &ResetData::ResetGame);
}

}  // namespace game
