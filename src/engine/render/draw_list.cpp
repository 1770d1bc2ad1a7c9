/*
 * Keeps the single process-wide list of interface draw items and works out how large a text will
 * be. Measuring goes through one replaceable function pointer: SetTextMeasure installs it, later
 * MeasureText calls use it, and a null pointer selects the built-in fixed-width estimate.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

namespace {
TextMeasureFn measureFn = nullptr;

// Without a font backend: every glyph is 0.6 of the font size wide, lines 1.2 tall; wrapping
// breaks at spaces.
TextMetrics EstimateText(const std::string& text, int fontSize, float wrapWidth) {
  const float glyph = 0.6f * static_cast<float>(fontSize);
  const float lineH = 1.2f * static_cast<float>(fontSize);
  TextMetrics m;
  float widest = 0, lineW = 0;
  int lines = 1;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      widest = std::max(widest, lineW);
      lineW = 0;
      ++lines;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    // UTF-8 continuation bytes take no width of their own.
    float wordW = 0;
    for (size_t k = i; k < j; ++k)
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) wordW += glyph;
    // The lineW > 0 test keeps a word wider than the limit on its own line instead of adding an
    // empty line before it. At font size 10 a glyph is 6 wide, so "ab cd" wrapped at 20 gives 12 +
    // 6 + 12 = 30 and breaks before "cd".
    if (wrapWidth > 0 && lineW > 0 && lineW + wordW > wrapWidth) {
      widest = std::max(widest, lineW);
      lineW = 0;
      ++lines;
    }
    lineW += wordW;
    if (j < text.size() && text[j] == ' ') {
      lineW += glyph;
      ++j;
    }
    i = j;
  }
  widest = std::max(widest, lineW);
  m.width = widest;
  m.height = lineH * static_cast<float>(lines);
  m.lines = lines;
  return m;
}
}  // namespace

DrawList& DrawList::Current() {
  static DrawList list;
  return list;
}

void SetTextMeasure(TextMeasureFn fn) {
  measureFn = fn;
}

TextMetrics MeasureText(const std::string& text, int fontSize, float wrapWidth) {
  if (fontSize <= 0) return {0, 0, 1};
  return measureFn ? measureFn(text, fontSize, wrapWidth) : EstimateText(text, fontSize, wrapWidth);
}

}  // namespace engine
