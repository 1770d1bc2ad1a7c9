/*
 * Registers the input components by calling each class's Describe in turn; a kind must be
 * registered before it can be found by name.
 */
#include "game/input/input_kinds.h"

#include "game/input/bullet_button_available_ui.h"
#include "game/input/button_activated.h"
#include "game/input/button_pressed_sprite.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"

namespace game {

void RegisterInputKinds() {
  ControllerInput::Describe();
  DefaultValueKeyboard::Describe();
  ButtonActivated::Describe();
  BulletButtonAvailableUI::Describe();
  ButtonPressedSprite::Describe();
}

}  // namespace game
