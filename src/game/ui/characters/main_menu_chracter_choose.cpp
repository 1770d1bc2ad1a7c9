/*
 * Drives one card whose ownership and choice live in the preferences. OnStart loads the ownership,
 * and OnUpdate compares the stored choice with characterID, so picking one card clears the mark on
 * the others without any message between them. Unlock pays, stores the purchase and refreshes
 * CharacterHolder; Pick stores the choice and hands the template to the holder.
 */
#include "game/ui/characters/main_menu_chracter_choose.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/ui/characters/character_holder.h"
#include "game/ui/ui_objects.h"

namespace game {

namespace {
engine::Prefs& Store() {
  return engine::Engine::Get().Preferences();
}
}  // namespace

void MainMenu_ChracterChoose::Describe() {
  engine::Register<MainMenu_ChracterChoose>("MainMenu_ChracterChoose")
      .Base<engine::Component>()
      .Field("characterID", &MainMenu_ChracterChoose::characterID)
      .Field("price", &MainMenu_ChracterChoose::price)
      .Field("CharacterTemplate", &MainMenu_ChracterChoose::CharacterTemplate)
      .Field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault)
      .Field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton)
      .Field("pricetxt", &MainMenu_ChracterChoose::pricetxt)
      .Field("state", &MainMenu_ChracterChoose::state)
      .Field("pickedMark", &MainMenu_ChracterChoose::pickedMark)
      .Field("isUnlock", &MainMenu_ChracterChoose::isUnlock)
      .Field("pickedSound", &MainMenu_ChracterChoose::pickedSound)
      .Method("Unlock", &MainMenu_ChracterChoose::Unlock)
      .Method("Pick", &MainMenu_ChracterChoose::Pick);
}

std::string MainMenu_ChracterChoose::Key() const {
  return GlobalValue::Character + std::to_string(characterID);
}

void MainMenu_ChracterChoose::OnStart() {
  soundManager = engine::FindFirst<SoundManager>();
  if (unlockDefault) {
    // Written to the store as well, so code that reads the key finds a default card owned.
    Store().SetInt(Key(), 1);
    isUnlock = true;
  } else {
    isUnlock = Store().GetInt(Key(), 0) == 1;
  }
  ShowObject(UnlockButton, !isUnlock);
  if (engine::Text* t = pricetxt.Get()) t->SetText(std::to_string(price));
}

void MainMenu_ChracterChoose::OnUpdate() {
  // With nothing stored the choice reads as 1, so an unlocked card with that ID shows as picked.
  const bool chosen = isUnlock && Store().GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID;
  if (engine::SceneObject* mark = pickedMark.Get(); mark && mark->ActiveSelf() != chosen)
    mark->SetActive(chosen);
  if (!isUnlock) return;
  const char* shown = chosen ? "Picked" : "Choose";
  // Comparing pointers is enough, as both texts are literals from the line above; SetText then
  // runs on a change only.
  if (shown == shownState_) return;
  shownState_ = shown;
  if (engine::Text* t = state.Get()) t->SetText(shown);
}

void MainMenu_ChracterChoose::Click() {
  if (SoundManager* sm = soundManager.Get()) SoundManager::PlaySfx(sm->soundClick);
}

void MainMenu_ChracterChoose::Unlock() {
  Click();
  // Bought once: a second press (or a second binding) never takes the price again.
  if (isUnlock) return;
  const int coins = GlobalValue::SavedCoins();
  // Exactly the price is enough: 100 coins at a price of 100 leave 0.
  if (coins < price) return;
  GlobalValue::SavedCoins(coins - price);
  Store().SetInt(Key(), 1);
  isUnlock = true;
  // The holder caches the unlocked list, so SwitchPlayer would pass over this character until the
  // list was rebuilt.
  if (CharacterHolder* holder = CharacterHolder::Instance.Get()) holder->UpdateUnlockCharacter();
  ShowObject(UnlockButton, false);
}

void MainMenu_ChracterChoose::Pick() {
  if (!isUnlock) {
    // Buying does not pick the card; that takes another press.
    Unlock();
    return;
  }
  Click();
  // The default is 0 here, so with nothing stored a press on card 1 still writes both keys,
  // although OnUpdate already shows it as picked.
  if (Store().GetInt(GlobalValue::ChoosenCharacterID, 0) == characterID) return;
  SoundManager::PlaySfx(pickedSound);
  engine::SceneObject* tpl = CharacterTemplate.Get();
  Store().SetInt(GlobalValue::ChoosenCharacterID, characterID);
  // Both keys belong together: the cards compare the ID, while the holder searches by this
  // identity.
  Store().SetInt(GlobalValue::ChoosenCharacterInstanceID, CharacterHolder::Identity(tpl));
  if (CharacterHolder* holder = CharacterHolder::Instance.Get()) holder->CharacterPicked = tpl;
}

}  // namespace game
