/*
 * Registers the character holder and the choice card with the engine through their Describe
 * methods.
 */
#include "game/ui/characters/characters_kinds.h"

#include "game/ui/characters/character_holder.h"
#include "game/ui/characters/main_menu_chracter_choose.h"

namespace game {

void RegisterCharactersKinds() {
  CharacterHolder::Describe();
  MainMenu_ChracterChoose::Describe();
}

}  // namespace game
