// Internal to the UI module: the per-frame flat list of laid-out widgets, in drawing order,
// shared by the pointer pass and the drawing pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"

namespace engine::ui::detail {

// What a component is to the UI pass.
enum class UiClass : uint8_t { None, Rect, Group, Image, Text, Graphic, Button, Bar, Canvas };
UiClass ClassOf(const Component& c);

struct UiNode {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;  // first enabled graphic of the object
  UiClass graphicClass = UiClass::None;
  Button* button = nullptr;    // enabled button of the object
  ProgressBar* bar = nullptr;  // enabled progress bar of the object
  int buttonNode = -1;         // this node or the nearest ancestor node with a button
  UiRect screen;               // pixels, top-left origin
  Vec2 pixelScale{1, 1};       // screen pixels per layout unit
  float alpha = 1;             // product of the groups above
  bool interactable = true;
  bool blocks = true;
};

// Every enabled canvas (weak; pruned as they go).
std::vector<Ref<Canvas>>& CanvasList();

// Lays out every root canvas into `out` (cleared first), world canvases first, then by sorting
// order, then by creation; writes the layout results into the widgets.
void BuildLayout(std::vector<UiNode>& out);

// The node index of the button hit at a screen point, -1 when the point hits nothing or a
// widget that takes touches without a button (it blocks what lies below).
int HitButton(const std::vector<UiNode>& nodes, Vec2 screenPoint);

}  // namespace engine::ui::detail
