// Tiled maps (.tmj) as templates: the map header, tilesets, layers, and tile layers as tile-map
// renderers with merged static colliders.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/content/detail/file_build.h"
#include "engine/content/detail/loaders.h"
#include "engine/content/detail/tiled.h"
#include "engine/content/detail/tiled_map_builder.h"
#include "engine/physics/physics.h"
#include "engine/render/tilemap.h"

namespace engine::content {

// The order is fixed: layers divide by the tile size from the header, and tiles look up their gids
// in the tilesets. Null comes back when the file does not parse, the header is refused or
// TakeObject refuses the root. Problems in a tileset or a layer are reported, and the rest of the
// map is still built.
SceneObject* MapBuilder::Build(SceneObject* parent) {
  const Json* j = pack_.ParsedJson(file_);
  if (!j) return nullptr;
  if (!ReadHeader(*j)) return nullptr;
  ReadTilesets(*j);
  Engine& engine = pack_.GetEngine();
  // The default name is the file name without its folders and last extension, so "maps/cave.tmj"
  // gives "cave". A string property "name" replaces it.
  std::string name = file_.substr(file_.rfind('/') == std::string::npos ? 0 : file_.rfind('/') + 1);
  name = name.substr(0, name.rfind('.'));
  auto props = ReadProperties(pack_, file_, *j, "");
  if (auto* p = FindProperty(props, "name"); p && p->value.is_string())
    name = p->value.get<std::string>();
  if (!pack_.TakeObject(parent, file_, "")) return nullptr;
  SceneObject* root = parent
                          ? engine.CreateObject(name, parent)
                          : (asTemplate_ ? engine.CreateTemplate(name) : engine.CreateObject(name));
  fb_.roots.push_back(root);
  if (j->contains("layers") && (*j)["layers"].is_array())
    BuildLayers((*j)["layers"], root, "/layers");
  else
    Err("", "a map needs \"layers\"");
  // Runs after the last layer, when fb_.tiledObjects holds the ids of the objects built in every
  // layer, so a reference may point forward to a later one.
  fb_.Finish();
  return root;
}

// Fills mapW_, mapH_, tw_ and th_, on which the later steps rely. False stops the build before any
// object exists.
bool MapBuilder::ReadHeader(const Json& j) {
  if (!j.is_object()) {
    Err("", "expected a Tiled map object");
    return false;
  }
  // A file without a "type" is let through; only a different one is refused.
  if (auto t = j.find("type"); t != j.end() && *t != "map") {
    Err("/type", "expected a Tiled map (\"type\": \"map\"), found " + Excerpt(*t));
    return false;
  }
  if (JsonValue(j, "orientation", std::string("orthogonal")) != "orthogonal") {
    Err("/orientation", "only orthogonal maps are supported");
    return false;
  }
  if (JsonValue(j, "infinite", false)) {
    Err("/infinite",
        "infinite maps are not supported; turn off \"Infinite\" in the map properties");
    return false;
  }
  // The value is compared as a 64-bit number before it is narrowed, so a huge one is reported
  // instead of wrapping into a valid int. Since zero is refused, later divisions by the tile size
  // are sound.
  auto posInt = [&](const char* k, int& out) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() <= 0 ||
        it->get<long long>() > 100000) {
      Err(std::string("/") + k, std::string("expected a positive integer \"") + k + "\"");
      return false;
    }
    out = it->get<int>();
    return true;
  };
  int tw = 0, th = 0;
  if (!posInt("width", mapW_) || !posInt("height", mapH_) || !posInt("tilewidth", tw) ||
      !posInt("tileheight", th))
    return false;
  // Multiplied in 64 bits, as two sides of 100000 would overflow an int. The limit is 1048576
  // cells: 1024 x 1024 passes and 1025 x 1024 does not.
  if (static_cast<long long>(mapW_) * mapH_ > kMaxMapCells) {
    Err("", "the map is too large (" + std::to_string(mapW_) + "x" + std::to_string(mapH_) +
                "; at most " + std::to_string(kMaxMapCells) + " cells)");
    return false;
  }
  tw_ = static_cast<float>(tw);
  th_ = static_cast<float>(th);
  return true;
}

// A bad entry is reported and skipped, so the other tilesets still load and the tiles that use
// them are still drawn.
void MapBuilder::ReadTilesets(const Json& j) {
  auto it = j.find("tilesets");
  if (it == j.end()) return;
  if (!it->is_array()) return Err("/tilesets", "expected a list of tilesets");
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& t = (*it)[i];
    std::string place = JsonPath("/tilesets", i);
    if (!t.is_object() || !t.contains("firstgid") || !t["firstgid"].is_number_unsigned() ||
        t["firstgid"].get<uint32_t>() == 0) {
      Err(place + "/firstgid", "expected a positive \"firstgid\"");
      continue;
    }
    MapTileset mt;
    mt.firstGid = t["firstgid"].get<uint32_t>();
    if (auto s = t.find("source"); s != t.end()) {
      std::string src, why;
      if (!s->is_string() || !ContentPack::JoinRelative(file_, s->get<std::string>(), src, &why)) {
        Err(place + "/source", why.empty() ? "expected a file name" : why);
        continue;
      }
      if (src.size() < 4 || src.compare(src.size() - 4, 4, ".tsj") != 0) {
        Err(place + "/source", "tileset " + src + " must be saved as JSON (.tsj)");
        continue;
      }
      const Json* tj = pack_.ParsedJson(src);
      if (!tj) {
        Err(place + "/source", "tileset " + src + " did not load");
        continue;
      }
      mt.source = src;
      mt.set = LoadTileset(pack_, src, *tj, "");
    } else {
      mt.set = LoadTileset(pack_, file_, t, place);
    }
    // Entries without a loaded set are kept out, because Resolve and PlaceTile use set without a
    // null check.
    if (!mt.set) continue;
    tilesets_.push_back(std::move(mt));
  }
  // Resolve takes the last tileset that starts at or below an id, which is right only in ascending
  // order.
  std::sort(tilesets_.begin(), tilesets_.end(),
            [](const MapTileset& a, const MapTileset& b) { return a.firstGid < b.firstGid; });
}

// Flip bits are masked off before the lookup. With tilesets starting at 1 (100 tiles) and 101 (20
// tiles), gid 105 gives the second one and local id 4, while gid 121 is 20 past its start and
// gives null. On null, local is left as it was.
MapTileset* MapBuilder::Resolve(uint32_t gid, int& local) {
  uint32_t id = gid & kGidMask;
  if (id == 0) return nullptr;
  MapTileset* best = nullptr;
  for (auto& t : tilesets_)
    if (t.firstGid <= id) best = &t;
  if (!best || id - best->firstGid >= static_cast<uint32_t>(best->set->tileCount)) return nullptr;
  local = static_cast<int>(id - best->firstGid);
  return best;
}

// Calls itself for group layers, with the group's object as the parent, so offsets and the
// inactive state of a group reach its children through the scene hierarchy.
void MapBuilder::BuildLayers(const Json& layers, SceneObject* parent, const std::string& base) {
  Engine& engine = pack_.GetEngine();
  for (size_t i = 0; i < layers.size(); ++i) {
    const Json& l = layers[i];
    std::string place = JsonPath(base, i);
    if (!l.is_object() || !l.contains("type") || !l["type"].is_string()) {
      Err(place, "expected a layer with a \"type\"");
      continue;
    }
    std::string type = l["type"].get<std::string>();
    std::string name =
        l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>() : "Layer";
    if (type == "imagelayer") {
      Warn(place, "image layer \"" + name + "\" is ignored (use a template with a sprite instead)");
      continue;
    }
    // A refusal ends this list of layers only. When it happens inside a group, the outer loop goes
    // on and asks again for its next layer.
    if (!pack_.TakeObject(parent, file_, place)) return;
    SceneObject* obj = engine.CreateObject(name, parent);
    // Offsets are pixels with y down, positions are tile units with y up: an offsety of 8 on
    // 16-pixel tiles becomes -0.5.
    obj->SetLocalPosition(
        {JsonValue(l, "offsetx", 0.0f) / tw_, -JsonValue(l, "offsety", 0.0f) / th_, 0});
    // The count runs through nested groups in file order and is never reset, so a later layer gets
    // a higher default sorting order than an earlier one. Groups take a number too; image layers
    // do not.
    ++layerIndex_;
    if (type == "tilelayer")
      BuildTileLayer(l, obj, place);
    else if (type == "objectgroup")
      BuildObjectLayer(l, obj, place);
    else if (type == "group") {
      // Only groups are hidden here. Tile and object layers read "visible" in their own build
      // methods, and do different things with it.
      if (!JsonValue(l, "visible", true)) obj->SetActive(false);
      if (l.contains("layers") && l["layers"].is_array())
        BuildLayers(l["layers"], obj, place + "/layers");
    } else {
      Err(place + "/type", "unknown layer type \"" + type + "\"");
    }
  }
}

// Works in two passes: PlaceTile fills the renderer and sorts colliding tiles into groups, then
// BuildTileColliders merges each group. Merging has to wait for the last tile, since a run may go
// on in cells not yet read.
void MapBuilder::BuildTileLayer(const Json& l, SceneObject* obj, const std::string& place) {
  int w = 0, h = 0;
  std::vector<uint32_t> gids;
  if (!ReadTileLayerData(l, place, w, h, gids)) return;
  const auto props = ReadProperties(pack_, file_, l, place);
  TileLayerBuild layer;
  layer.width = w;
  layer.height = h;
  layer.tiles = AddTileRenderer(l, obj, place, props, w, h);
  layer.collision = ReadColliderDefaults(props, place, layer.defaults);
  const size_t cells = static_cast<size_t>(w) * h;
  for (size_t i = 0; i < cells; ++i)
    if ((gids[i] & kGidMask) != 0) PlaceTile(layer, i, gids[i], place);
  // PlaceTile reports the first three bad gids one by one. With ten of them, this adds a single
  // line for the other 7, so a layer with a wrong tileset does not flood the log.
  if (layer.badGids > 3)
    Err(place + "/data", std::to_string(layer.badGids - 3) + " more gids are beyond every tileset");
  // What was gathered before the limit was passed still gets its colliders below.
  if (layer.denseCells > kMaxTileCells)
    Err(place,
        "too many kinds of colliding tiles (tag, layer, trigger and strip height) for a "
        "layer of this size; the layer's colliders are cut short");
  BuildTileColliders(layer, obj, place);
}

bool MapBuilder::ReadTileLayerData(const Json& l, const std::string& place, int& w, int& h,
                                   std::vector<uint32_t>& gids) {
  w = JsonValue(l, "width", mapW_);
  h = JsonValue(l, "height", mapH_);
  // A layer that leaves out its size takes the map's; a different size is refused, as it would not
  // line up with the map's grid.
  if (w != mapW_ || h != mapH_) {
    Err(place, "the tile layer is " + std::to_string(w) + "x" + std::to_string(h) + ", the map " +
                   std::to_string(mapW_) + "x" + std::to_string(mapH_));
    return false;
  }
  // Counted over the whole map and before decoding, so a layer past the limit costs no memory for
  // its cells. Four layers of 1024 x 1024 fit exactly; a fifth is refused. A refused layer stays
  // in the count, so later tile layers are refused as well.
  tileCells_ += static_cast<long long>(w) * h;
  if (tileCells_ > kMaxTileCells) {
    Err(place, "the tile layers of the map hold more than " + std::to_string(kMaxTileCells) +
                   " cells in all; this layer is not built");
    return false;
  }
  std::string why;
  if (!DecodeLayerData(l, static_cast<size_t>(w) * h, gids, &why)) {
    Err(place + "/data", why);
    return false;
  }
  return true;
}

TilemapRenderer* MapBuilder::AddTileRenderer(const Json& l, SceneObject* obj,
                                             const std::string& place,
                                             const std::vector<TiledProperty>& props, int w,
                                             int h) {
  auto* tm = obj->AddComponent<TilemapRenderer>();
  tm->Resize(w, h);
  // The place in the file gives the default order, which a whole-number "sortingOrder" property
  // overrides.
  tm->sortingOrder = layerIndex_;
  if (auto* p = FindProperty(props, "sortingLayer"); p && p->value.is_string()) {
    if (!SortingLayers::Exists(p->value.get<std::string>()))
      Err(place + "/properties",
          "unknown sorting layer \"" + p->value.get<std::string>() + "\"" +
              DidYouMean(NearestName(p->value.get<std::string>(), SortingLayers::List())));
    tm->sortingLayer = p->value.get<std::string>();
  }
  if (auto* p = FindProperty(props, "sortingOrder"); p && p->value.is_number_integer())
    tm->sortingOrder = p->value.get<int>();
  // Must be set before the tint, which multiplies its own alpha by this one: a half transparent
  // tint on a layer of opacity 0.5 ends near 0.25.
  tm->color.a = JsonValue(l, "opacity", 1.0f);
  if (l.contains("tintcolor") && l["tintcolor"].is_string()) {
    std::string c = l["tintcolor"].get<std::string>();
    Color col;
    if (c.size() == 9) c = "#" + c.substr(3) + c.substr(1, 2);  // #AARRGGBB -> #RRGGBBAA
    if (detail::ParseHexColor(c, col)) tm->color = Color{col.r, col.g, col.b, col.a * tm->color.a};
  }
  // Disables the renderer and leaves the object active, so a hidden tile layer can still carry
  // colliders.
  if (!JsonValue(l, "visible", true)) tm->SetEnabled(false);
  return tm;
}

// Fills the tag, physics layer and trigger flag that tiles use unless their own properties differ.
// The result tells whether the layer collides at all.
bool MapBuilder::ReadColliderDefaults(const std::vector<TiledProperty>& props,
                                      const std::string& place, ColliderGroup& defaults) {
  bool collision = true;
  if (auto* p = FindProperty(props, "collision"); p && p->value.is_boolean())
    collision = p->value.get<bool>();
  defaults.layer = Layers::NameToLayer("Ground");
  if (defaults.layer < 0) defaults.layer = 0;
  // CheckTag and ReadLayer get fb_ and no place, so it is set here for whatever they report.
  fb_.SetPlace(place + "/properties");
  if (auto* p = FindProperty(props, "tag");
      p && p->value.is_string() && CheckTag(fb_, p->value.get<std::string>()))
    defaults.tag = p->value.get<std::string>();
  if (auto* p = FindProperty(props, "layer")) {
    int li = ReadLayer(fb_, p->value);
    if (li >= 0) defaults.layer = li;
  }
  if (auto* p = FindProperty(props, "trigger"); p && p->value.is_boolean())
    defaults.trigger = p->value.get<bool>();
  return collision;
}

// Draws one tile and records its collision. An unresolved gid leaves the cell untouched. The
// caller has already skipped empty cells, so a null from Resolve here means a gid beyond the
// tilesets.
void MapBuilder::PlaceTile(TileLayerBuild& layer, size_t cell, uint32_t gid,
                           const std::string& place) {
  const int w = layer.width, h = layer.height;
  const int tx = static_cast<int>(cell % w), tyDown = static_cast<int>(cell / w);
  // Layer data starts with the top row, the renderer and collider grids with the bottom one. In a
  // 10 x 10 layer, cell 25 is column 5, row 2 from the top, and so ty 7.
  const int ty = h - 1 - tyDown;
  int local = 0;
  MapTileset* ts = Resolve(gid, local);
  if (!ts) {
    if (++layer.badGids <= 3) {
      uint32_t last = 0;
      for (auto& t : tilesets_) last = std::max(last, t.firstGid + t.set->tileCount - 1);
      Err(place + "/data/" + std::to_string(cell),
          "gid " + std::to_string(gid & kGidMask) + " at column " + std::to_string(tx) + ", row " +
              std::to_string(tyDown) + " is beyond every tileset (last gid " +
              std::to_string(last) + ")");
    }
    return;
  }
  // The distance from the start of the vector is the tileset's index. This holds because tilesets_
  // no longer changes once ReadTilesets has sorted it.
  const size_t tsIndex = static_cast<size_t>(ts - tilesets_.data());
  const uint8_t flip = ((gid & kGidFlipH) ? kTileFlipX : 0) | ((gid & kGidFlipV) ? kTileFlipY : 0) |
                       ((gid & kGidFlipD) ? kTileFlipDiagonal : 0);
  layer.tiles->SetCell(tx, ty, TileSpriteIndex(layer, tsIndex, local), flip);
  if (!layer.collision) return;
  // The flip bits go along because a flipped tile has a flipped shape: a strip along the bottom
  // moves to the top under a vertical flip.
  const TileCollision& tc = ts->set->Collision(local, gid & ~kGidMask);
  if (tc.kind == TileCollision::Kind::None) return;
  ColliderGroup* cg = GroupFor(layer, *ts, local);
  // Checked after GroupFor, which may just have added a grid. A grid added for a strip below is
  // caught at the next colliding tile.
  if (layer.denseCells > kMaxTileCells) {
    layer.collision = false;  // reported by the caller; the tiles themselves are still drawn
    return;
  }
  const size_t cells = static_cast<size_t>(w) * h;
  const size_t up = static_cast<size_t>(ty) * w + tx;
  if (tc.kind == TileCollision::Kind::Solid) {
    cg->solid[up] = 1;
  } else if (tc.kind == TileCollision::Kind::Strip) {
    // Strips share a grid only when both heights are equal, as one box has to fit the whole run.
    // The grid is created at its first use and counted towards the limit.
    auto& s = cg->strips[{tc.y0, tc.y1}];
    if (s.empty()) {
      s.assign(cells, 0);
      layer.denseCells += cells;
    }
    s[up] = 1;
  } else {
    for (auto& piece : tc.pieces) {
      std::vector<Vec2> pts;
      // Moves the piece from tile units to layer units, the same space in which the merged boxes
      // are given.
      for (Vec2 v : piece) pts.push_back({v.x + tx, v.y + ty});
      cg->polygons.push_back(std::move(pts));
    }
  }
}

int MapBuilder::TileSpriteIndex(TileLayerBuild& layer, size_t tsIndex, int local) {
  TilemapRenderer& tm = *layer.tiles;
  TiledTileset& set = *tilesets_[tsIndex].set;
  auto spriteOf = [&](int id) {
    // The tileset index fills the upper 32 bits, so equal local ids of two tilesets stay apart and
    // a sprite is added once per layer, however many cells show it.
    const uint64_t key = static_cast<uint64_t>(tsIndex) << 32 | static_cast<uint32_t>(id);
    auto it = layer.spriteIndex.find(key);
    if (it != layer.spriteIndex.end()) return std::make_pair(it->second, false);
    const int index = static_cast<int>(tm.tileSprites.size());
    tm.tileSprites.push_back(set.TileSprite(id, pack_.PixelsPerUnit()));
    layer.spriteIndex.emplace(key, index);
    return std::make_pair(index, true);
  };
  const auto [index, added] = spriteOf(local);
  if (!added) return index;
  auto tile = set.tiles.find(local);
  if (tile != set.tiles.end() && !tile->second.animation.empty()) {
    TileAnimation anim;
    for (auto& [fid, dur] : tile->second.animation) {
      anim.frames.push_back(spriteOf(fid).first);
      anim.durations.push_back(dur);
    }
    // The list is indexed like tileSprites but grows only as far as the last animated tile. Static
    // sprites in between get an empty entry, and those after it have none.
    if (tm.animations.size() <= static_cast<size_t>(index)) tm.animations.resize(index + 1);
    tm.animations[index] = std::move(anim);
  }
  return index;
}

// Finds or creates the group for a tile's tag, physics layer and trigger flag. Starts from the
// layer's defaults and lets the tile's own properties replace them one by one; an unknown physics
// layer name keeps the default.
ColliderGroup* MapBuilder::GroupFor(TileLayerBuild& layer, const MapTileset& ts, int local) {
  std::string tag = layer.defaults.tag;
  int physicsLayer = layer.defaults.layer;
  bool trigger = layer.defaults.trigger;
  auto tile = ts.set->tiles.find(local);
  if (tile != ts.set->tiles.end()) {
    for (auto& p : tile->second.properties) {
      if (p.name == "tag" && p.value.is_string())
        tag = p.value.get<std::string>();
      else if (p.name == "layer" && p.value.is_string()) {
        int li = Layers::NameToLayer(p.value.get<std::string>());
        if (li >= 0) physicsLayer = li;
      } else if (p.name == "trigger" && p.value.is_boolean())
        trigger = p.value.get<bool>();
    }
  }
  auto key = std::make_tuple(tag, physicsLayer, trigger);
  auto g = layer.groupOf.find(key);
  if (g == layer.groupOf.end()) {
    // Each collider group and strip height keeps a grid of the layer: many kinds of colliding
    // tiles on a large layer would cost gigabytes, so the cells are counted.
    const size_t cells = static_cast<size_t>(layer.width) * layer.height;
    ColliderGroup cg;
    cg.tag = tag;
    cg.layer = physicsLayer;
    cg.trigger = trigger;
    cg.solid.assign(cells, 0);
    layer.denseCells += cells;
    layer.groups.push_back(std::move(cg));
    g = layer.groupOf.emplace(key, layer.groups.size() - 1).first;
  }
  // The map stores indexes, which stay right as the list of groups grows. Use the returned pointer
  // before the next call, which may add a group.
  return &layer.groups[g->second];
}

// Makes one child object per group, because tag and physics layer belong to the object and not to
// the collider.
void MapBuilder::BuildTileColliders(const TileLayerBuild& layer, SceneObject* obj,
                                    const std::string& place) {
  Engine& engine = pack_.GetEngine();
  size_t budget = kMaxLayerColliders;
  bool cut = false;
  for (const ColliderGroup& cg : layer.groups) {
    std::string name = "Colliders";
    if (cg.tag != "Untagged") name += " " + cg.tag;
    if (!pack_.TakeObject(obj, file_, place)) return;
    SceneObject* co = engine.CreateObject(name, obj);
    co->SetTag(cg.tag);
    co->SetLayer(cg.layer);
    const std::vector<MergedShape> shapes =
        MergeColliderGroup(cg, layer.width, layer.height, budget, &cut);
    // The budget is shared by the groups: if the first takes 60000 shapes, 5536 are left for the
    // others. It cannot go below zero, since MergeColliderGroup stops at the number it is given.
    // Once it is used up, later groups still get their object, but no shapes.
    budget -= shapes.size();
    for (const MergedShape& shape : shapes) {
      if (shape.points.empty()) {
        auto* bc = co->AddComponent<BoxCollider>();
        // A box from (2, 3) to (5, 4) gets the offset (3.5, 3.5) and the size (3, 1).
        bc->offset = (shape.min + shape.max) * 0.5f;
        bc->size = shape.max - shape.min;
        bc->isTrigger = cg.trigger;
      } else {
        auto* pc = co->AddComponent<PolygonCollider>();
        pc->points = shape.points;
        pc->isTrigger = cg.trigger;
      }
    }
  }
  if (cut)
    Err(place, "the layer needs more than " + std::to_string(kMaxLayerColliders) +
                   " collider shapes; the rest are left out");
}

SceneObject* BuildTiledMap(ContentPack& pack, const std::string& relFile, SceneObject* parent,
                           bool asTemplate) {
  // A new builder for each map starts the layer order and the cell count from zero.
  MapBuilder b(pack, relFile, asTemplate);
  return b.Build(parent);
}

}  // namespace engine::content
