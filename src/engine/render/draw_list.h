// Screen-space drawing requests for the interface pass (UI widgets, overlays). Widgets push
// items every frame during OnGui; the backend draws them after the world, in push order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct DrawItem {
  enum class Kind { Rect, Image, Text } kind = Kind::Rect;
  // Screen rectangle in pixels, origin top-left.
  float x = 0, y = 0, w = 0, h = 0;
  Color color;
  std::shared_ptr<Sprite> sprite;  // Image
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  bool fillFromEnd = false;  // horizontal fill from the right / radial counter-clockwise
  std::string text;          // Text: from the top of the rectangle, aligned across its width
  int fontSize = 24;
  TextAlign align = TextAlign::Left;
  bool wrap = false;
};

class DrawList {
 public:
  // The list of the current frame (cleared by the backend after drawing).
  static DrawList& Current();
  void Push(DrawItem item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }
  const std::vector<DrawItem>& Items() const { return items_; }

 private:
  std::vector<DrawItem> items_;
};

// Measures text as the backend would draw it (pixels); set by the backend, a fixed-width
// estimate otherwise. `wrapWidth` > 0 wraps at that width.
struct TextMetrics {
  float width = 0, height = 0;
  int lines = 1;
};
using TextMeasureFn = TextMetrics (*)(const std::string& text, int fontSize, float wrapWidth);
void SetTextMeasure(TextMeasureFn fn);
TextMetrics MeasureText(const std::string& text, int fontSize, float wrapWidth = 0);

}  // namespace engine
