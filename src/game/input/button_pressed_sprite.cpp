/*
 * Registers the component by name, with its image, its two sprites and its press and release
 * methods, so that content can fill and bind them.
 */
#include "game/input/button_pressed_sprite.h"

#include "engine/core/fields.h"

namespace game {

void ButtonPressedSprite::Describe() {
  engine::Register<ButtonPressedSprite>("ButtonPressedSprite")
      .Base<engine::Component>()
      .Field("image", &ButtonPressedSprite::image)
      .Field("normal", &ButtonPressedSprite::normal)
      .Field("pressed", &ButtonPressedSprite::pressed)
      .Method("Pressed", &ButtonPressedSprite::Pressed)
      .Method("Released", &ButtonPressedSprite::Released);
}

}  // namespace game
