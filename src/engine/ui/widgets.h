// UI widgets as components: canvases, anchored rectangles, groups, text, images and progress
// bars. Layout units are canvas units (reference-resolution pixels for a screen canvas), with
// y pointing up and (0, 0) at the parent rectangle's bottom-left corner. The UI pass lays them
// out and draws them every frame (ui_system.h); buttons live in button.h.
//
// In a scene file a widget is an object under a Canvas object, e.g.
//   {"name": "Play", "components": [
//     {"kind": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
//       "pivot": [1, 0], "anchoredPosition": [-20, 20], "sizeDelta": [120, 120]}},
//     {"kind": "Image", "fields": {"sprite": "sprites/ui#ui_jump", "color": "#ffffff"}},
//     {"kind": "Button", "fields": {"onPress": [{"target": "HUD/Controls", "kind":
//       "ControllerInput", "method": "MoveLeft", "arg": true}]}}]}
// An object without a RectTransform fills its parent's rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// An axis-aligned rectangle: x, y is the bottom-left corner in layout units, or the top-left
// corner when it holds screen pixels.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const UiRect&) const = default;
};

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

// The root of a widget tree. A screen canvas covers the screen and scales its reference
// resolution to it; a world canvas is a rectangle (its RectTransform's size, in canvas units)
// placed at its object in the world, one canvas unit = the object's scale in world units.
class Canvas : public Component {
 public:
  static void Describe();
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vec2 referenceResolution{1280, 720};
  // 0 fits the reference width to the screen width, 1 the height; between blends the two.
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in increasing order (world canvases before screen ones) and the last drawn
  // takes touches first.
  int sortingOrder = 0;

  // Screen pixels per canvas unit of a screen canvas on a screen of w × h pixels.
  float ScaleFactor(int screenW, int screenH) const;
  void OnEnable() override;
  void OnDisable() override;
};

// Placement in the parent rectangle: the anchors pick a region of the parent (0..1 per axis),
// the size is added to that region, the pivot (0..1 of the rectangle) sits at the anchors'
// reference point plus the anchored position. The object's local scale (x, y) scales the
// rectangle and its children about the pivot.
class RectTransform : public Component {
 public:
  static void Describe();
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rectangle in the parent's layout units, before this object's scale.
  UiRect Layout(const UiRect& parent) const;
  // Results of the last UI pass: layout rectangle and rectangle on screen (pixels, top-left
  // origin). Zero until the object has been laid out once.
  const UiRect& Rect() const { return rect_; }
  const UiRect& ScreenRect() const { return screenRect_; }
  // Screen pixels per layout unit at this object (canvas scale times every scale above).
  Vec2 PixelScale() const { return pixelScale_; }

  UiRect rect_, screenRect_;
  Vec2 pixelScale_{1, 1};
};

// Fades, disables and lets touches through for the widgets below it. Alpha multiplies into
// every widget below; interactable false turns the buttons below off; blocksRaycasts false lets
// touches pass through the widgets below. With ignoreParentGroups the groups above are ignored.
class CanvasGroup : public Component {
 public:
  static void Describe();
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Something drawn in a rectangle. raycastTarget: it takes touches (and passes them to the
// button on it or above it).
class Graphic : public Component {
 public:
  static void Describe();
  Color color;
  bool raycastTarget = true;
  // Set by the UI pass: the tint of a button on it (normal / pressed / disabled), the layout
  // rectangle and the screen pixels per layout unit.
  Color tint_;
  UiRect layoutRect_;
  Vec2 pixelScale_{1, 1};

 protected:
  Graphic() = default;
};

enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  static void Describe();
  std::string text;
  int fontSize = 24;  // layout units
  TextAlign alignment = TextAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool wrap = true;  // wrap at the rectangle's width

  Text() { raycastTarget = false; }
  void SetText(std::string t) { text = std::move(t); }
  // Width and height of the text as drawn, in layout units: wrapped at the rectangle's width
  // (from the last UI pass) when wrap is on.
  Vec2 MeasuredSize() const;
};

// A sprite (or a plain colour when there is none), optionally filled to a fraction.
class Image : public Graphic {
 public:
  static void Describe();
  std::shared_ptr<Sprite> sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;      // 0..1
  bool fillFromEnd = false;  // horizontal from the right, vertical from the top, radial
                             // counter-clockwise
  // Nine-slice drawing: with a border of N sprite pixels the corners keep their shape and the
  // edges and centre stretch, each sprite pixel drawn `slicePixelSize` layout units wide
  // (a panel frame of any size). 0 stretches the whole sprite. Not combined with a fill.
  int sliceBorder = 0;
  float slicePixelSize = 1;
  void SetFillAmount(float f) { fillAmount = f; }

  // The nine pieces of the sprite for sliced drawing (made when the sprite or border changes).
  const std::shared_ptr<Sprite>* Slices() const;

 private:
  mutable std::shared_ptr<Sprite> slices_[9];
  mutable const Sprite* slicedFrom_ = nullptr;
  mutable int slicedBorder_ = 0;
};

// A bar filled from the left to `value`. With a fill image, that image's fill amount follows
// the value; otherwise the bar draws its background and fill colours itself.
class ProgressBar : public Component {
 public:
  static void Describe();
  float value = 0;  // 0..1
  Ref<Image> fillImage;
  Color backgroundColor{0.1f, 0.1f, 0.1f, 0.8f};
  Color fillColor{0.3f, 0.8f, 0.3f, 1};
  void SetValue(float v) { value = v; }
};

// Registers every UI kind, record and enum by name (idempotent; InstallUi calls it).
void RegisterUiKinds();

}  // namespace engine
