// Text drawn in the world (labels over objects): a string at the object's position, with a
// font size in screen pixels, a colour and an alignment.
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  TextRenderer() : Renderer(Type::Text) {}
  static void Describe();
  std::string text;
  int fontSize = 24;  // pixels at the reference resolution
  Color color;
  TextAlign align = TextAlign::Center;
  Vec2 anchor{0.5f, 0.5f};  // the object's position sits at this point of the text box (0..1)
};

}  // namespace engine
