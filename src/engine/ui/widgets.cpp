/*
 * Holds the arithmetic and bookkeeping behind the widgets: the list of enabled canvases, canvas
 * scale, rectangle placement, text measuring and nine-slice cutting, plus the field tables that
 * make the kinds readable by name. A canvas enters the shared list when enabled and leaves it when
 * disabled. Layout works only from its arguments and the component's own fields, while
 * MeasuredSize depends on the scale and rectangle stored by the last layout pass, so its answer is
 * as current as that pass.
 */
#include "engine/ui/widgets.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace ui::detail {
// Built on first use, so it exists whenever the first canvas asks for it. The entries are handles
// and can be null for a canvas that is gone, until the next enable or disable clears them out;
// check each one before use.
std::vector<Ref<Canvas>>& CanvasList() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
}  // namespace ui::detail

// Falls back to 1 when a screen or reference size is zero or negative, as the logarithm would have
// no finite value. For a 1280 x 720 reference on a 2560 x 720 screen, logW is 1 and logH 0, so a
// match of 0.5 gives 2^0.5, about 1.41.
float Canvas::ScaleFactor(int screenW, int screenH) const {
  if (screenW <= 0 || screenH <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  // Blend in log space so that a screen twice as wide and half as tall gives 1 at 0.5.
  float logW = std::log2(screenW / referenceResolution.x);
  float logH = std::log2(screenH / referenceResolution.y);
  // Clamped so that the result stays between the width ratio and the height ratio.
  float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * t);
}

// Appends at the end, so the list is in order of enabling and not of sortingOrder.
void Canvas::OnEnable() {
  auto& list = ui::detail::CanvasList();
  std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
  list.push_back(this);
}

void Canvas::OnDisable() {
  std::erase_if(ui::detail::CanvasList(),
                [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

// In a 1280 x 720 parent at (0, 0), anchors and pivot (1, 0), position (-20, 20) and size 120 x
// 120 put the pivot at (1260, 20) and the corner at (1140, 20). With anchors 0 and 1 on an axis,
// sizeDelta is a difference from the parent: -40 gives a width of 1240.
UiRect RectTransform::Layout(const UiRect& parent) const {
  float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
  float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
  UiRect r;
  r.w = ax1 - ax0 + sizeDelta.x;
  r.h = ay1 - ay0 + sizeDelta.y;
  // The reference point lies between the two anchors at the pivot's fraction; where the anchors
  // coincide it is simply the anchor.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  r.x = px - pivot.x * r.w;
  r.y = py - pivot.y * r.h;
  return r;
}

// Measures at the pixel size and divides back, so the result matches the glyphs at that size: font
// size 24 at scale 1.5 is measured at 36 pixels.
Vec2 Text::MeasuredSize() const {
  Vec2 scale = pixelScale_;
  // A scale of zero would divide by zero below, so such text is measured unscaled.
  if (scale.x <= 0 || scale.y <= 0) scale = {1, 1};
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale.y)));
  // Without wrapping the width passed is 0. It is also 0 with wrapping on until a layout pass has
  // stored a rectangle.
  float wrapPx = wrap ? std::max(0.0f, layoutRect_.w * scale.x) : 0;
  TextMetrics m = MeasureText(text, px, wrapPx);
  return {m.width / scale.x, m.height / scale.y};
}

void Canvas::Describe() {
  RegisterEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpace", 0}, {"WorldSpace", 1}});
  Register<Canvas>("Canvas")
      .Base<Component>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

// "size" is a second name for sizeDelta; both write the same member.
void RectTransform::Describe() {
  Register<RectTransform>("RectTransform")
      .Base<Component>()
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("size", &RectTransform::sizeDelta);
}

// "blocksTouches" is likewise another name for blocksRaycasts.
void CanvasGroup::Describe() {
  Register<CanvasGroup>("CanvasGroup")
      .Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("blocksTouches", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// The tint, layout rectangle and pixel scale are left out because the UI pass sets them.
void Graphic::Describe() {
  Register<Graphic>("Graphic")
      .Base<Component>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

void Text::Describe() {
  RegisterEnum<TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  RegisterEnum<VerticalAlign>("VerticalAlign", {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}});
  Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("verticalAlignment", &Text::verticalAlignment)
      .Field("wrap", &Text::wrap)
      .Method("SetText", &Text::SetText);
}

void Image::Describe() {
  RegisterEnum<FillMethod>("FillMethod",
                           {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
  Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillFromEnd", &Image::fillFromEnd)
      .Field("sliceBorder", &Image::sliceBorder)
      .Field("slicePixelSize", &Image::slicePixelSize)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

// Returns null when there is no sprite or border, or when the borders leave no centre: a 32-pixel
// side takes a border of 8 (pieces of 8, 16 and 8) but not 16. The array belongs to the image, and
// its entries are replaced on a rebuild.
const std::shared_ptr<Sprite>* Image::Slices() const {
  const int b = sliceBorder;
  if (!sprite || b <= 0 || 2 * b >= sprite->w || 2 * b >= sprite->h) return nullptr;
  // The cache is keyed on the sprite's address and the border, so changing the rectangle of the
  // same sprite object in place does not rebuild the pieces.
  if (slicedFrom_ == sprite.get() && slicedBorder_ == b && slices_[0]) return slices_;
  const int xs[3] = {sprite->x, sprite->x + b, sprite->x + sprite->w - b};
  const int ws[3] = {b, sprite->w - 2 * b, b};
  const int ys[3] = {sprite->y, sprite->y + b, sprite->y + sprite->h - b};
  const int hs[3] = {b, sprite->h - 2 * b, b};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Each piece starts as a full copy, so everything but the rectangle carries over from the
      // source sprite.
      auto piece = std::make_shared<Sprite>(*sprite);
      piece->x = xs[col];
      piece->y = ys[row];
      piece->w = ws[col];
      piece->h = hs[row];
      slices_[row * 3 + col] = std::move(piece);
    }
  slicedFrom_ = sprite.get();
  slicedBorder_ = b;
  return slices_;
}

void ProgressBar::Describe() {
  Register<ProgressBar>("ProgressBar")
      .Base<Component>()
      .Field("value", &ProgressBar::value)
      .Field("fillImage", &ProgressBar::fillImage)
      .Field("backgroundColor", &ProgressBar::backgroundColor)
      .Field("fillColor", &ProgressBar::fillColor)
      .Method("SetValue", &ProgressBar::SetValue);
}

}  // namespace engine
