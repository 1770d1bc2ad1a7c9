// The frame the backend draws: per camera (in depth order) a sorted list of screen-space draw
// commands built from the enabled renderers, then the effect state and the interface items.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_effects.h"
#include "engine/render/sprite.h"
#include "engine/render/world_target.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
Rgba8 ToRgba8(Color c);

struct DrawVertex {
  float x, y;  // screen pixels
  float u, v;  // 0..1 of the texture (ignored without one)
  Rgba8 color;
};

struct DrawCommand {
  enum class Kind : uint8_t { Quad, Geometry, Text } kind = Kind::Quad;
  Texture* texture = nullptr;  // null: solid colour
  // Quad: source rectangle in texture pixels, destination in screen pixels (top-left origin),
  // rotation (degrees clockwise on screen) about (cx, cy) relative to the destination corner.
  int sx = 0, sy = 0, sw = 0, sh = 0;
  float x = 0, y = 0, w = 0, h = 0;
  float cx = 0, cy = 0, angle = 0;
  bool flipX = false, flipY = false;
  Rgba8 color;
  // Geometry: triangles in `vertices` [first, first + count).
  uint32_t first = 0, count = 0;
  // Text: index into `texts`; (x, y) is the top-left corner, fontSize in pixels.
  uint32_t text = 0;
  int fontSize = 0;
};

struct CameraPass {
  bool clear = true;
  Color clearColor;
  size_t begin = 0, end = 0;  // commands of this camera
};

struct RenderFrame {
  int width = 0, height = 0;  // the screen
  // When on, every camera pass is drawn in the image's art pixels and the backend scales the
  // image onto the screen with the effects' offset, angle and wave; world text commands are
  // then in screen pixels and drawn over the scaled image.
  WorldTarget target;
  std::vector<CameraPass> passes;
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;
  std::vector<std::string> texts;
  // Textures met this frame that have no backend copy yet (upload before drawing).
  std::vector<std::shared_ptr<Texture>> uploads;
  ScreenEffectState effects;
  void Reset();
};

// Builds the world part of the frame from the enabled renderers and cameras at the current
// screen size, into the art-resolution image when WorldPixelsPerUnit is set or when the effects
// turn or wave the view (call after Engine::Frame; reads scene state only).
void BuildRenderFrame(RenderFrame& out);

// Updates every renderer's visibility against every camera and sends OnBecameInvisible on the
// visible → invisible transition (the render module runs this in Phase::Render).
void UpdateVisibility();

}  // namespace engine
