/*
 * Hands a caller's string and colour to the text widget behind the registered floatingText
 * reference, looking that reference up anew on each call.
 */
#include "game/items/floating_text.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"

namespace game {

void FloatingText::Describe() {
  engine::Register<FloatingText>("FloatingText")
      .Base<engine::Component>()
      .Field("floatingText", &FloatingText::floatingText);
}

void FloatingText::SetText(const std::string& text, engine::Color color) {
  engine::Text* label = floatingText.Get();
  if (!label) return;
  label->color = color;
  label->SetText(text);
}

}  // namespace game
