/*
 * Registers the world text kind with its content fields on top of Renderer's, along with the names
 * by which content can give the alignment.
 */
#include "engine/render/text_renderer.h"

#include "engine/core/fields.h"

namespace engine {

void TextRenderer::Describe() {
  RegisterEnum<TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  Register<TextRenderer>("TextRenderer")
      .Base<Renderer>()
      .Field("text", &TextRenderer::text)
      .Field("fontSize", &TextRenderer::fontSize)
      .Field("color", &TextRenderer::color)
      .Field("align", &TextRenderer::align)
      .Field("anchor", &TextRenderer::anchor);
}

}  // namespace engine
