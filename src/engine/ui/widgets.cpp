#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace ui::detail {
std::vector<Ref<Canvas>>& CanvasList() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
}  // namespace ui::detail

float Canvas::ScaleFactor(int screenW, int screenH) const {
  if (screenW <= 0 || screenH <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  // Blend in log space so that a screen twice as wide and half as tall gives 1 at 0.5.
  float logW = std::log2(screenW / referenceResolution.x);
  float logH = std::log2(screenH / referenceResolution.y);
  float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * t);
}

void Canvas::OnEnable() {
  auto& list = ui::detail::CanvasList();
  std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
  list.push_back(this);
}

void Canvas::OnDisable() {
  std::erase_if(ui::detail::CanvasList(),
                [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

UiRect RectTransform::Layout(const UiRect& parent) const {
  float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
  float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
  UiRect r;
  r.w = ax1 - ax0 + sizeDelta.x;
  r.h = ay1 - ay0 + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  r.x = px - pivot.x * r.w;
  r.y = py - pivot.y * r.h;
  return r;
}

Vec2 Text::MeasuredSize() const {
  Vec2 scale = pixelScale_;
  if (scale.x <= 0 || scale.y <= 0) scale = {1, 1};
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale.y)));
  float wrapPx = wrap ? std::max(0.0f, layoutRect_.w * scale.x) : 0;
  TextMetrics m = MeasureText(text, px, wrapPx);
  return {m.width / scale.x, m.height / scale.y};
}

}  // namespace engine
