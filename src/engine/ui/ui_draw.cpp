// The drawing pass: widgets to DrawItems in screen pixels, in layout order; overlay text.
#include <algorithm>
#include <cmath>

#include "engine/render/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
// Kept between frames so its storage is reused; BuildLayout clears and refills it. This list is
// separate from the one the pointer pass fills, so neither pass sees the other's nodes.
std::vector<detail::UiNode>& DrawNodes() {
  static std::vector<detail::UiNode> nodes;
  return nodes;
}

// Rounds to the nearest pixel but never below 1: size 24 at scale 1.5 gives 36, while size 10 at
// scale 0.04 would round to 0 and gives 1.
int FontPixels(int fontSize, float scale) {
  return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

// A draw item of `kind` covering `r` in `c`; callers add what their kind needs.
DrawItem ItemAt(DrawItem::Kind kind, UiRect r, Color c) {
  DrawItem item;
  item.kind = kind;
  item.x = r.x;
  item.y = r.y;
  item.w = r.w;
  item.h = r.h;
  item.color = c;
  return item;
}

void PushRect(DrawList& list, UiRect r, Color c) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  list.Push(ItemAt(DrawItem::Kind::Rect, r, c));
}

// Corners at their pixel size, edges and centre stretched; the border shrinks on a rectangle
// too small for two of it.
bool DrawSliced(DrawList& list, const Image& img, UiRect r, Vec2 pixelScale, Color c) {
  // Without slices nothing has been pushed yet, so the caller can still draw the image whole.
  const std::shared_ptr<Sprite>* pieces = img.Slices();
  if (!pieces) return false;
  const float border = static_cast<float>(img.sliceBorder) * std::max(0.0f, img.slicePixelSize);
  // A border of 16 pixels on a rectangle 20 wide is cut to 10, which leaves the middle column 0
  // wide; the loop below skips such empty pieces.
  const float bx = std::min(border * pixelScale.x, r.w * 0.5f);
  const float by = std::min(border * pixelScale.y, r.h * 0.5f);
  const float xs[3] = {r.x, r.x + bx, r.x + r.w - bx};
  const float ws[3] = {bx, r.w - 2 * bx, bx};
  const float ys[3] = {r.y, r.y + by, r.y + r.h - by};
  const float hs[3] = {by, r.h - 2 * by, by};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (ws[col] <= 0 || hs[row] <= 0) continue;
      DrawItem item = ItemAt(DrawItem::Kind::Image, {xs[col], ys[row], ws[col], hs[row]}, c);
      // The pieces are indexed row by row, with row 0 at the top of the screen.
      item.sprite = pieces[row * 3 + col];
      list.Push(std::move(item));
    }
  return true;
}

void DrawImage(DrawList& list, const Image& img, UiRect r, Vec2 pixelScale, Color c) {
  // Only an unfilled image is sliced; one with a fill method is drawn as a single item.
  if (img.fillMethod == FillMethod::None && c.a > 0 && DrawSliced(list, img, r, pixelScale, c))
    return;
  float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (img.fillMethod != FillMethod::None && fill <= 0) return;
  if (!img.sprite) {
    // A plain colour: crop linear fills here; a radial fill is left to the backend.
    if (img.fillMethod == FillMethod::Horizontal) {
      // With x 100, width 200 and fill 0.25 the bar is 50 wide, starting at 100, or at 250 when
      // filled from the end.
      float w = r.w * fill;
      PushRect(list, {img.fillFromEnd ? r.x + r.w - w : r.x, r.y, w, r.h}, c);
      return;
    }
    if (img.fillMethod == FillMethod::Vertical) {
      float h = r.h * fill;
      // Screen y grows downwards: filling from the bottom keeps the bottom edge.
      PushRect(list, {r.x, img.fillFromEnd ? r.y : r.y + r.h - h, r.w, h}, c);
      return;
    }
    if (img.fillMethod == FillMethod::None) return PushRect(list, r, c);
  }
  // This item is pushed directly, without PushRect's check for invisible colours.
  if (c.a <= 0) return;
  DrawItem item = ItemAt(img.sprite ? DrawItem::Kind::Image : DrawItem::Kind::Rect, r, c);
  item.sprite = img.sprite;
  item.fill = img.fillMethod;
  item.fillAmount = fill;
  item.fillFromEnd = img.fillFromEnd;
  list.Push(std::move(item));
}

void DrawLabel(DrawList& list, const Text& t, UiRect r, Vec2 pixelScale, Color c) {
  if (t.text.empty() || c.a <= 0) return;
  int px = FontPixels(t.fontSize, pixelScale.y);
  float wrapW = t.wrap ? std::max(0.0f, r.w) : 0;
  TextMetrics m = MeasureText(t.text, px, wrapW);
  // Text taller than its rectangle is not clipped here: at y 100, height 40 and text height 60,
  // Middle starts at 90 and overflows equally above and below.
  float y = r.y;
  if (t.verticalAlignment == VerticalAlign::Middle)
    y = r.y + (r.h - m.height) * 0.5f;
  else if (t.verticalAlignment == VerticalAlign::Bottom)
    y = r.y + r.h - m.height;
  // The item keeps the rectangle's full width, so horizontal alignment is left to whoever draws
  // it.
  DrawItem item = ItemAt(DrawItem::Kind::Text, {r.x, y, r.w, m.height}, c);
  item.text = t.text;
  item.fontSize = px;
  item.align = t.alignment;
  item.wrap = t.wrap;
  list.Push(std::move(item));
}
}  // namespace

// The first loop must finish before the second starts, because a bar's fill image or a button's
// target graphic may sit on a node earlier in the list than the bar or button that changes it.
void Draw() {
  // No picture, no layout: headless frames without a screenshot skip the interface.
  if (!PictureDue()) return;
  auto& nodes = DrawNodes();
  detail::BuildLayout(nodes);
  // Progress bars drive their fill images, and buttons tint their graphics, before drawing.
  for (const detail::UiNode& n : nodes) {
    if (n.bar)
      if (Image* fill = n.bar->fillImage.Get()) {
        // DrawImage ignores fillAmount when the method is None, so the bar would look full at
        // every value. The change stays on the image.
        if (fill->fillMethod == FillMethod::None) fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = std::clamp(n.bar->value, 0.0f, 1.0f);
      }
    if (n.button) {
      Graphic* g = n.button->targetGraphic.Get();
      if (!g) g = n.graphic;
      if (!g) continue;
      bool usable = n.button->interactable && n.interactable;
      // Disabled wins over pressed. The tint is stored apart from the graphic's own colour, which
      // stays unchanged, and the two are multiplied when drawn.
      g->tint_ = !usable                 ? n.button->disabledColor
                 : n.button->IsPressed() ? n.button->pressedColor
                                         : n.button->normalColor;
    }
  }
  DrawList& list = DrawList::Current();
  for (const detail::UiNode& n : nodes) {
    if (n.alpha <= 0) continue;
    // A bar without a fill image draws itself as two rectangles: at value 0.3 and width 200 the
    // front one is 60 wide, and at 0 PushRect drops it.
    if (n.bar && !n.bar->fillImage) {
      Color bg = n.bar->backgroundColor, fg = n.bar->fillColor;
      bg.a *= n.alpha;
      fg.a *= n.alpha;
      PushRect(list, n.screen, bg);
      UiRect f = n.screen;
      f.w *= std::clamp(n.bar->value, 0.0f, 1.0f);
      PushRect(list, f, fg);
    }
    if (!n.graphic) continue;
    Color c = n.graphic->color * n.graphic->tint_;
    c.a *= n.alpha;
    if (auto* img = dynamic_cast<const Image*>(n.graphic))
      DrawImage(list, *img, n.screen, n.pixelScale, c);
    else if (auto* txt = dynamic_cast<const Text*>(n.graphic))
      DrawLabel(list, *txt, n.screen, n.pixelScale, c);
  }
}

// Pushes at once to the current list, so its place among the interface's items depends on when it
// is called relative to Draw. Position and font size are taken as screen pixels, with no layout
// scale.
void DrawText(const std::string& text, UiRect r, int fontSize, Color color, TextAlign align,
              bool wrap) {
  if (text.empty()) return;
  DrawItem item = ItemAt(DrawItem::Kind::Text, r, color);
  item.text = text;
  item.fontSize = std::max(1, fontSize);
  item.align = align;
  item.wrap = wrap;
  DrawList::Current().Push(std::move(item));
}

void DrawText(const std::string& text, Vec2 topLeft, int fontSize, Color color) {
  // Measures with the same minimum size of 1 that the other overload applies, so the box matches
  // the text drawn.
  TextMetrics m = MeasureText(text, std::max(1, fontSize));
  DrawText(text, UiRect{topLeft.x, topLeft.y, m.width, m.height}, fontSize, color);
}

}  // namespace engine::ui
