// Sprite assets: a region of a texture with a pivot, in pixels per world unit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

// An RGBA image loaded from the content pack. The backend keeps its own copy for drawing.
struct Texture {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, row-major, top row first
  // The drawer's slot for its copy: 0 until uploaded. Only the drawer that uploaded the
  // texture sets or reads it; the frame builder only asks whether it is 0.
  uint32_t backendSlot = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, w = 0, h = 0;  // pixel rectangle in the texture (y from the top)
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of the rectangle, from its bottom-left corner
  float pixelsPerUnit = 16;
  float durationMs = 100;  // frame duration when the sprite is an animation frame
  // Size in world units.
  Vec2 Size() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

template <>
struct AssetTraits<Sprite> {
  static constexpr const char* kTypeName = "Sprite";
};

}  // namespace engine
