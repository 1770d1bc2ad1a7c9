// Tiled 1.8 JSON (internal): tilesets (.tsj or embedded), properties and layer data decoding.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/content_pack.h"
#include "engine/content/detail/tile_colliders.h"
#include "engine/render/sprite.h"

namespace engine::content {

inline constexpr uint32_t kGidFlipH = 0x80000000u;
inline constexpr uint32_t kGidFlipV = 0x40000000u;
inline constexpr uint32_t kGidFlipD = 0x20000000u;
inline constexpr uint32_t kGidMask = 0x1FFFFFFFu;

struct TiledProperty {
  std::string name;
  std::string type;  // string, int, float, bool, color, file, object, class
  Json value;
};

// Reads a Tiled "properties" list; problems are reported at `place`.
std::vector<TiledProperty> ReadProperties(ContentPack& pack, const std::string& file,
                                          const Json& owner, const std::string& place);
const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name);

struct TiledTile {
  std::vector<TiledProperty> properties;
  std::vector<std::vector<Vec2>> shapes;         // collision polygons in tile pixels (y down)
  std::vector<std::pair<int, float>> animation;  // local tile id, seconds
};

struct TiledTileset {
  std::string file;  // pack file the tileset comes from (the map for embedded ones)
  std::string name;
  int columns = 0, tileCount = 0, tileWidth = 0, tileHeight = 0, margin = 0, spacing = 0;
  std::shared_ptr<Texture> texture;
  std::unordered_map<int, TiledTile> tiles;
  std::vector<std::shared_ptr<Sprite>> sprites;  // by local id (null until asked for)

  // The sprite of a local tile id (made on first use), or null when out of range.
  std::shared_ptr<Sprite> TileSprite(int local, float pixelsPerUnit);
  // Collision of a tile with flip bits (cached per flip combination).
  const TileCollision& Collision(int local, uint32_t flipBits);

 private:
  std::unordered_map<uint64_t, TileCollision> collisions_;
};

// A tileset, parsed once per file (embedded ones are parsed from `json` every time).
std::shared_ptr<TiledTileset> LoadTileset(ContentPack& pack, const std::string& file,
                                          const Json& json, const std::string& place);

// Decodes a tile layer's "data" (CSV list or base64 with "", "zlib" or "gzip" compression) into
// exactly `count` gids; false with `error` set otherwise.
bool DecodeLayerData(const Json& layer, size_t count, std::vector<uint32_t>& out,
                     std::string* error);

}  // namespace engine::content
