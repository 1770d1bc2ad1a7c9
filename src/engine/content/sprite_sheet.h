// Sprite sheets: a PNG with its frames (Aseprite / TexturePacker array JSON), frame tags and
// per-frame durations. Load with ContentPack::Load<SpriteSheet>("sprites/hero").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

struct SpriteSheet {
  struct Tag {
    std::string name;
    int from = 0, to = 0;  // frame indices, inclusive
    std::string direction = "forward";
  };
  std::string path;  // pack-relative .json
  std::shared_ptr<Texture> texture;
  std::vector<std::shared_ptr<Sprite>> frames;
  std::vector<Tag> tags;

  // Index of a frame by name (also without the sheet's "<name>_" prefix, or as a number), or -1.
  int FrameIndex(const std::string& name) const;
  const Tag* FindTag(const std::string& name) const;
};

template <>
struct AssetTraits<SpriteSheet> {
  static constexpr const char* kTypeName = "SpriteSheet";
};
template <>
struct AssetTraits<Texture> {
  static constexpr const char* kTypeName = "Texture";
};

}  // namespace engine
