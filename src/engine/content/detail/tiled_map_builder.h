// Building a Tiled map (internal to the content module): the map builder shared by the tile-layer
// code (tiled_map.cpp) and the object-layer code (tiled_objects.cpp).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/detail/file_build.h"
#include "engine/content/detail/tile_colliders.h"
#include "engine/content/detail/tiled.h"
#include "engine/render/tilemap.h"

namespace engine::content {

struct MapTileset {
  uint32_t firstGid = 1;
  std::string source;  // pack file for external tilesets, "" for embedded
  std::shared_ptr<TiledTileset> set;
};

// What one tile layer collects while its cells are placed.
struct TileLayerBuild {
  int width = 0, height = 0;
  TilemapRenderer* tiles = nullptr;
  bool collision = true;   // the layer's tiles collide (property "collision")
  ColliderGroup defaults;  // tag, layer and trigger of the layer's properties
  std::vector<ColliderGroup> groups;
  std::map<std::tuple<std::string, int, bool>, size_t> groupOf;  // (tag, layer, trigger)
  std::map<uint64_t, int> spriteIndex;  // (tileset index, local id) -> renderer sprite index
  size_t denseCells = 0;                // grid cells kept by the groups and strips
  int badGids = 0;
};

class MapBuilder {
 public:
  MapBuilder(ContentPack& pack, const std::string& file, bool asTemplate)
      : pack_(pack), file_(file), fb_(pack, file), asTemplate_(asTemplate) {}

  SceneObject* Build(SceneObject* parent);

  // Limits that keep a hostile map from costing seconds and gigabytes.
  static constexpr long long kMaxMapCells = 1 << 20;    // width × height of one map
  static constexpr long long kMaxTileCells = 1 << 22;   // all tile layers of one map together
  static constexpr size_t kMaxLayerColliders = 65'536;  // collider shapes of one tile layer

 private:
  bool ReadHeader(const Json& j);
  void ReadTilesets(const Json& j);
  void BuildLayers(const Json& layers, SceneObject* parent, const std::string& place);
  // A tile layer: its renderer, then every cell's sprite and collision, then the colliders.
  void BuildTileLayer(const Json& l, SceneObject* obj, const std::string& place);
  bool ReadTileLayerData(const Json& l, const std::string& place, int& w, int& h,
                         std::vector<uint32_t>& gids);
  TilemapRenderer* AddTileRenderer(const Json& l, SceneObject* obj, const std::string& place,
                                   const std::vector<TiledProperty>& props, int w, int h);
  // Fills the layer's collider defaults; false when the layer does not collide.
  bool ReadColliderDefaults(const std::vector<TiledProperty>& props, const std::string& place,
                            ColliderGroup& defaults);
  void PlaceTile(TileLayerBuild& layer, size_t cell, uint32_t gid, const std::string& place);
  // The renderer's sprite index of a tile, added (with its animation frames) on first use.
  int TileSpriteIndex(TileLayerBuild& layer, size_t tsIndex, int local);
  ColliderGroup* GroupFor(TileLayerBuild& layer, const MapTileset& ts, int local);
  void BuildTileColliders(const TileLayerBuild& layer, SceneObject* obj, const std::string& place);
  void BuildObjectLayer(const Json& l, SceneObject* obj, const std::string& place);
  void BuildObject(Json o, SceneObject* layerObj, const std::string& place);
  bool MergeTemplate(Json& o, const std::string& place);
  // gid -> (tileset, local id); null when 0 or beyond every tileset.
  MapTileset* Resolve(uint32_t gid, int& local);
  Vec2 ToUnits(float px, float py) const { return {px / tw_, mapH_ - py / th_}; }
  void Err(const std::string& place, const std::string& msg) {
    fb_.SetPlace(place);
    fb_.Error(msg);
  }
  void Warn(const std::string& place, const std::string& msg) {
    fb_.SetPlace(place);
    fb_.Warning(msg);
  }
  void ApplyProperties(SceneObject& o, const std::vector<TiledProperty>& props,
                       const std::string& place, bool marker);
  Json PropertyValue(const TiledProperty& p, const std::string& place);

  ContentPack& pack_;
  std::string file_;
  FileBuild fb_;
  bool asTemplate_;
  int mapW_ = 0, mapH_ = 0;
  float tw_ = 16, th_ = 16;
  std::vector<MapTileset> tilesets_;
  int layerIndex_ = 0;
  long long tileCells_ = 0;  // cells of the tile layers built so far
};

}  // namespace engine::content
