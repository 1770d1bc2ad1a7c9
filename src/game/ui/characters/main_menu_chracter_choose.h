// One card of the character-choice screen: a character bought with saved coins and picked for
// play. A card is bought once ("Character" + its ID holds 1) and shows "Picked" while it is the
// chosen character, "Choose" otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class SoundManager;

class MainMenu_ChracterChoose : public engine::Component {
 public:
  static void Describe();

  int characterID = 1;  // the character's Player.ID
  int price = 0;        // coins
  engine::ObjectRef CharacterTemplate;
  bool unlockDefault = false;
  engine::ObjectRef UnlockButton;  // shown while the card is locked
  engine::Ref<engine::Text> pricetxt;
  engine::Ref<engine::Text> state;
  // Shown while this card is the chosen character (a frame around the card), when set.
  engine::ObjectRef pickedMark;
  bool isUnlock = false;
  engine::Ref<game::SoundManager> soundManager;
  std::shared_ptr<engine::AudioClip> pickedSound;

  void OnStart() override;
  void OnUpdate() override;
  // Buys the card when the saved coins reach its price; else only the click sounds.
  void Unlock();
  // Makes the card the chosen character (a locked card is bought instead).
  void Pick();
  // The stored key of this card: "Character" + characterID.
  std::string Key() const;

 private:
  void Click();
  const char* shownState_ = nullptr;
};

}  // namespace game
