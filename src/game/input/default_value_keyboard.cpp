/*
 * Registers the key codes as named fields, so content can replace the defaults. ControllerInput
 * reads them through Instance whenever it handles the keyboard, and falls back to the same default
 * keys when there is none.
 */
#include "game/input/default_value_keyboard.h"

#include "engine/core/fields.h"

namespace game {

void DefaultValueKeyboard::Describe() {
  engine::Register<DefaultValueKeyboard>("DefaultValueKeyboard")
      .Base<engine::Component>()
      .Field("Left", &DefaultValueKeyboard::Left)
      .Field("Right", &DefaultValueKeyboard::Right)
      .Field("Up", &DefaultValueKeyboard::Up)
      .Field("Down", &DefaultValueKeyboard::Down)
      .Field("Jump", &DefaultValueKeyboard::Jump)
      .Field("Shooting", &DefaultValueKeyboard::Shooting)
      .Field("Melee", &DefaultValueKeyboard::Melee)
      .Field("Pause", &DefaultValueKeyboard::Pause)
      .Field("Cannon", &DefaultValueKeyboard::Cannon);
}

}  // namespace game
