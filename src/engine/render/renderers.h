// What to draw: sprite renderers, cameras and materials. The backend does the drawing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace engine {

// Per-renderer material: a colour multiplied into the sprite and a texture offset (parallax).
struct Material {
  std::string name = "Default";
  Color color;
  Vec2 textureOffset;
  Vec2 textureScale{1, 1};
};

class Renderer : public Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Material material;
  // True while some camera saw it in the last drawn frame.
  bool IsVisible() const { return visible_; }
  bool visible_ = false;
  bool wasEverVisible_ = false;
 protected:
  Renderer() = default;
};

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  // Drawn tiled across `size` (world units) instead of once, when tiled is set (backgrounds).
  bool tiled = false;
  Vec2 size{1, 1};
};

class Camera : public Component {
 public:
  static constexpr int kExecutionOrder = 1000;
  float orthographicSize = 5;  // half the view height in world units
  float depth = 0;             // cameras draw in increasing depth
  bool isMain = false;
  Color backgroundColor{0.36f, 0.62f, 0.85f, 1};
  bool clearBackground = true;

  // The main camera (flagged isMain, else the first camera found), or null.
  static Camera* Main();
  // Width ÷ height of the screen the camera draws to.
  float Aspect() const;
  float HalfWidth() const { return orthographicSize * Aspect(); }
  // World point to screen pixels (origin top-left) and back (at z = 0).
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
};

// The screen size the cameras draw to (set by the front end; 1280 × 720 by default).
struct Screen {
  static int Width();
  static int Height();
  static void SetSize(int w, int h);
};

}  // namespace engine
