// Marker: the icon that stands for a pick-up (in the shop and on the HUD).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace game {

class ItemPresentIcon : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> icon;

  static void Describe();
};

}  // namespace game
