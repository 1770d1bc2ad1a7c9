// The text that rises over a pick-up ("+5" and the like); its rising and fading is the
// content's animation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace game {

class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Text> floatingText;

  static void Describe();
  // Sets the label's colour, then its text; nothing without a label.
  void SetText(const std::string& text, engine::Color color);
};

}  // namespace game
