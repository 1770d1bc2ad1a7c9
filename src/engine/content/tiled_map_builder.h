// Building a Tiled map (internal to the content module): the map builder shared by the tile-layer
// code (tiled_map.cpp) and the object-layer code (tiled_objects.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/file_build.h"
#include "engine/content/tiled.h"

namespace engine::content {

struct MapTileset {
  uint32_t firstGid = 1;
  std::string source;  // pack file for external tilesets, "" for embedded
  std::shared_ptr<TiledTileset> set;
};

struct ColliderGroup {
  std::string tag = "Untagged";
  int layer = -1;
  bool trigger = false;
  std::vector<uint8_t> solid;
  std::map<std::pair<float, float>, std::vector<uint8_t>> strips;  // (y0, y1) -> cells
  std::vector<std::vector<Vec2>> polygons;                         // layer units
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
  void BuildTileLayer(const Json& l, SceneObject* obj, const std::string& place);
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
