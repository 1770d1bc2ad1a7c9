#pragma once

namespace game {

// The character holder and the character-choice cards.
void RegisterCharactersKinds();

}  // namespace game
