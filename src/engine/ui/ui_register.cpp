/*
 * Registers each UI component kind by calling its Describe; Graphic goes before Text and Image,
 * which name it as their base.
 */
#include "engine/ui/button.h"
#include "engine/ui/ui_demo.h"
#include "engine/ui/widgets.h"

namespace engine {

void RegisterUiKinds() {
  Canvas::Describe();
  RectTransform::Describe();
  CanvasGroup::Describe();
  Graphic::Describe();
  Text::Describe();
  Image::Describe();
  ProgressBar::Describe();
  Button::Describe();
  UiDemoCounter::Describe();
}

}  // namespace engine
