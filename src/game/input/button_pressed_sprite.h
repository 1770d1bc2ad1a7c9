// The pressed look of an on-screen button: swaps its image's sprite while it is held. Bound in
// content to the button's press and release lists next to the control it drives.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"

namespace game {

class ButtonPressedSprite : public engine::Component {
 public:
  static void Describe();
  engine::Ref<engine::Image> image;  // the image on this object when null
  std::shared_ptr<engine::Sprite> normal;
  std::shared_ptr<engine::Sprite> pressed;

  void Pressed() { Show(pressed); }
  void Released() { Show(normal); }

 private:
  void Show(const std::shared_ptr<engine::Sprite>& s) {
    engine::Image* img = image.Get();
    if (!img) img = GetComponent<engine::Image>();
    if (img && s) img->sprite = s;
  }
};

}  // namespace game
