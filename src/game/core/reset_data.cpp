/*
 * Offers two ways back to a fresh start: one only sets the passed level to 0, the other wipes the
 * stored preferences and loads the active scene again. Only the first needs the sound manager
 * found in OnStart.
 */
#include "game/core/reset_data.h"

#include "engine/core/fields.h"

#include "engine/core/engine.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"
#include "game/ui/main_menu/menu_settings.h"

#include <string>
#include <utility>
#include <vector>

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
  // The player's settings are no progress: they outlive the reset.
  std::vector<std::pair<std::string, int>> settings;
  for (const auto& [key, value] : e.Preferences().All())
    if (MenuSettings::IsSettingKey(key)) settings.emplace_back(key, value);
  // DeleteAll erases the settings as well, so they have to be copied out before this call and
  // written back after it.
  e.Preferences().DeleteAll();
  for (const auto& [key, value] : settings) e.Preferences().SetInt(key, value);
  // Runs after the wipe, so the holder updates its unlocks from the cleared preferences.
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
