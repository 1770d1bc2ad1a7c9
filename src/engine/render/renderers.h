// What to draw: sprite renderers, cameras and materials. The backend does the drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/render/sprite.h"

namespace engine {

// Per-renderer material: a colour multiplied into the sprite and a texture offset (parallax).
struct Material {
  std::string name = "Default";
  Color color;
  Vec2 textureOffset;
  Vec2 textureScale{1, 1};
};

// Base of everything drawn in the world. Enabled renderers are listed for drawing and for the
// visibility pass; a kind that overrides OnEnable/OnDisable must call Renderer's too.
class Renderer : public Component {
 public:
  static void Describe();
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Material material;
  // True while some camera saw it in the last drawn frame.
  bool IsVisible() const { return visible_; }
  bool visible_ = false;
  bool wasEverVisible_ = false;

  // Which of the engine's renderer kinds this is (the kind or one derived from it), so that
  // per-frame passes need no casts to tell them apart.
  enum class Type : uint8_t { Other, Sprite, Tilemap, Line, Particles, Text };
  Type RendererType() const { return type_; }

  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;
  // Every enabled renderer of live objects, in no particular order (drawing and culling).
  static const std::vector<Renderer*>& Enabled();

 protected:
  Renderer() = default;
  explicit Renderer(Type type) : type_(type) {}
  Renderer(const Renderer& o)
      : Component(o),
        sortingLayer(o.sortingLayer),
        sortingOrder(o.sortingOrder),
        material(o.material),
        type_(o.type_) {}

 private:
  Type type_ = Type::Other;
  int listIndex_ = -1;
};

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Type::Sprite) {}
  static void Describe();
  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  // Drawn tiled across `size` (world units) instead of once, when tiled is set (backgrounds).
  bool tiled = false;
  Vec2 size{1, 1};

  // Engine-side: the visibility pass's world box and what it was computed from.
  struct BoundsMemo {
    uint64_t transform = 0;  // the owner's TransformStamp
    bool hasSprite = false, tiled = false;
    int w = 0, h = 0;
    float pixelsPerUnit = 0;
    Vec2 pivot, size;
    bool drawn = false;
    Bounds2 box;
  };
  mutable BoundsMemo boundsMemo_;
};

class Camera : public Component {
 public:
  static void Describe();
  static constexpr int kExecutionOrder = 1000;
  float orthographicSize = 5;  // half the view height in world units
  float depth = 0;             // cameras draw in increasing depth
  bool isMain = false;
  Color backgroundColor{0.36f, 0.62f, 0.85f, 1};
  bool clearBackground = true;
  // Physics layers of the objects this camera draws (a background camera draws only its own).
  LayerMask cullingMask = LayerMask::All();

  // The main camera (flagged isMain or tagged "MainCamera", else the oldest enabled camera), or
  // null.
  static Camera* Main();
  // Width ÷ height of the screen the camera draws to.
  float Aspect() const;
  float HalfWidth() const { return orthographicSize * Aspect(); }
  // World point to screen pixels (origin top-left) and back (at z = 0).
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  // The world rectangle the camera sees (centre at its position, ortho size × aspect).
  Bounds2 ViewBounds() const;
  // Enabled cameras of live objects sorted by depth (then creation), drawing order.
  static std::vector<Camera*> AllByDepth();
  // The same into `out` (cleared first), reusing its storage; for per-frame passes.
  static void AllByDepth(std::vector<Camera*>& out);

  Camera() = default;
  Camera(const Camera& o);
  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listIndex_ = -1;
};

// The screen size the cameras draw to (set by the front end; 1280 × 720 by default).
struct Screen {
  // The rendering size in pixels: the height as set; the width as set, or, while a window
  // shape is followed, the set height times the window's aspect (so the picture fills it).
  static int Width();
  static int Height();
  // The width as last set, whatever window shape is followed.
  static int ReferenceWidth();
  // Sets the rendering size in pixels (the reference size of the content); sizes below 1 are
  // ignored.
  static void SetSize(int w, int h);
  // Makes the width follow a window of windowW x windowH pixels (any unit; 0 stops following,
  // the width is then the set one). Called by the front end whenever its window changes shape.
  static void FollowWindowShape(int windowW, int windowH);
  // Sets the size and asks the window for full screen (or a window); headless keeps the flag.
  static void SetResolution(int w, int h, bool fullScreen);
  static bool FullScreen();
  static void SetFullScreen(bool on);
  // Keeps the display awake (a request the window honours).
  static void SetNeverSleep(bool on);
  static bool NeverSleep();
};

// The application's own requests to the front end.
struct Application {
  // Asks the front end to close after the current frame.
  static void Quit();
  static bool QuitRequested();
  // Clears the quit request (tests, a new run).
  static void ResetQuit();
  // False when the front end cannot draw full-screen image effects (headless without frames).
  static bool ImageEffectsSupported();
  static void SetImageEffectsSupported(bool on);
};

}  // namespace engine
