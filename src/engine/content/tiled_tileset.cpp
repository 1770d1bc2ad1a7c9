// Tiled tilesets, properties and tile-layer data.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/content/detail/loaders.h"
#include "engine/content/detail/tiled.h"
#include "engine/physics/physics.h"

namespace engine::content {

// An owner without "properties" gives an empty list and logs nothing. A malformed list is logged
// and also gives an empty one, while a malformed entry is logged and skipped, so the entries
// around it survive in file order.
std::vector<TiledProperty> ReadProperties(ContentPack& pack, const std::string& file,
                                          const Json& owner, const std::string& place) {
  std::vector<TiledProperty> out;
  auto it = owner.find("properties");
  if (it == owner.end()) return out;
  std::string at = place + "/properties";
  if (!it->is_array()) {
    pack.Log().Error(file, at, "expected a list of {name, type, value}");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& p = (*it)[i];
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      pack.Log().Error(file, JsonPath(at, i), "expected {\"name\", \"type\", \"value\"}");
      continue;
    }
    TiledProperty prop;
    prop.name = p["name"].get<std::string>();
    // A missing or non-string type counts as "string". The value is kept as raw Json and is not
    // checked against the type here.
    prop.type =
        p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
    prop.value = p["value"];
    out.push_back(std::move(prop));
  }
  return out;
}

// With duplicate names the first entry wins. The pointer refers into props, so it is good only
// while that vector lives and is not changed.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& props,
                                  const std::string& name) {
  for (auto& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

// Sprites are built on first request and kept by local id. The first call for a tile fixes its
// pixelsPerUnit; later calls get that same sprite whatever value they pass. An id outside the
// tileset gives null.
std::shared_ptr<Sprite> TiledTileset::TileSprite(int local, float pixelsPerUnit) {
  if (local < 0 || local >= tileCount || columns <= 0 || !texture) return nullptr;
  if (sprites.size() < static_cast<size_t>(tileCount)) sprites.resize(tileCount);
  if (!sprites[local]) {
    auto s = std::make_shared<Sprite>();
    s->name = name + "#" + std::to_string(local);
    s->texture = texture;
    // The margin is counted once and the spacing once per tile passed. With margin 1, spacing 2,
    // 16x16 tiles and 8 columns, local 10 is column 2, row 1, so x = 1 + 2 * 18 = 37 and y = 1 + 1
    // * 18 = 19.
    s->x = margin + (local % columns) * (tileWidth + spacing);
    s->y = margin + (local / columns) * (tileHeight + spacing);
    s->w = tileWidth;
    s->h = tileHeight;
    s->pivot = {0, 0};
    s->pixelsPerUnit = pixelsPerUnit;
    sprites[local] = s;
  }
  return sprites[local];
}

// Shapes are converted, flipped and classified once per tile and flip combination, then served
// from collisions_. A tile without shapes caches a default TileCollision, so it is not looked up
// in tiles again.
const TileCollision& TiledTileset::Collision(int local, uint32_t flipBits) {
  // The local id fills the upper 32 bits and the top three bits of flipBits become 0..7 in the
  // lower half. Tile 5 with only bit 31 set gives 5 << 32 | 4; bits below 29 do not affect the
  // key.
  uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(local)) << 32 | (flipBits >> 29);
  auto it = collisions_.find(key);
  if (it != collisions_.end()) return it->second;
  TileCollision tc;
  auto t = tiles.find(local);
  if (t != tiles.end() && !t->second.shapes.empty()) {
    std::vector<std::vector<Vec2>> polys;
    for (auto& shape : t->second.shapes) {
      std::vector<Vec2> p;
      for (Vec2 v : shape)
        p.push_back(TileLocal(v, static_cast<float>(tileWidth), static_cast<float>(tileHeight),
                              flipBits & kGidFlipH, flipBits & kGidFlipV, flipBits & kGidFlipD));
      // Validated at load; flips only mirror the outline.
      for (auto& piece : physics::MakeConvexPieces(p, nullptr)) polys.push_back(std::move(piece));
    }
    tc = ClassifyTile(polys);
  }
  return collisions_.emplace(key, std::move(tc)).first->second;
}

namespace {

// Zero passes despite the name: the accepted range is 0 to 2^20. On failure out is left as it was,
// which lets optional fields keep their defaults.
bool PositiveInt(const Json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > 1 << 20)
    return false;
  out = it->get<int>();
  return true;
}

// Problems with the size fields, the image or the fit return null. Problems with single tiles,
// shapes or animation frames are logged and only that item is dropped, so the tileset still loads.
std::shared_ptr<TiledTileset> ParseTileset(ContentPack& pack, const std::string& file,
                                           const Json& j, const std::string& place) {
  ProblemLog& log = pack.Log();
  if (!j.is_object()) {
    log.Error(file, place, "expected a tileset object");
    return nullptr;
  }
  auto ts = std::make_shared<TiledTileset>();
  ts->file = file;
  ts->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : file;
  // PositiveInt lets zero through, so zero is refused separately; columns is a divisor below and
  // in TileSprite.
  if (!PositiveInt(j, "tilewidth", ts->tileWidth) ||
      !PositiveInt(j, "tileheight", ts->tileHeight) || ts->tileWidth == 0 || ts->tileHeight == 0 ||
      !PositiveInt(j, "tilecount", ts->tileCount) || !PositiveInt(j, "columns", ts->columns) ||
      ts->tileCount == 0 || ts->columns == 0) {
    log.Error(
        file, place,
        "a tileset needs positive \"tilewidth\", \"tileheight\", \"tilecount\" and \"columns\"");
    return nullptr;
  }
  // Both are optional, so a failed read is ignored and the default stays.
  PositiveInt(j, "margin", ts->margin);
  PositiveInt(j, "spacing", ts->spacing);
  if (!j.contains("image") || !j["image"].is_string()) {
    log.Error(file, place + "/image",
              "tilesets need one image (image-collection tilesets are not supported)");
    return nullptr;
  }
  std::string image, why;
  if (!ContentPack::JoinRelative(file, j["image"].get<std::string>(), image, &why)) {
    log.Error(file, place + "/image", why);
    return nullptr;
  }
  if (!pack.FileExists(image, &why)) {
    log.Error(file, place + "/image", why.empty() ? "missing image " + image : why);
    return nullptr;
  }
  ts->texture = pack.Load<Texture>(image);
  if (!ts->texture) return nullptr;
  // In 64 bits: each factor may be up to 2^20.
  const long long rows = ts->columns > 0 ? (ts->tileCount + ts->columns - 1LL) / ts->columns : 0;
  const long long cols = ts->columns;
  // The margin counts on both sides and n tiles have n - 1 gaps. For 10 tiles of 16x16 in 4
  // columns, rows = (10 + 3) / 4 = 3; with margin 1 and spacing 2 the image must be at least 2 +
  // 64 + 6 = 72 wide and 2 + 48 + 4 = 54 high.
  if (ts->margin * 2LL + cols * ts->tileWidth + (cols - 1) * ts->spacing > ts->texture->width ||
      ts->margin * 2LL + rows * ts->tileHeight + (rows - 1) * ts->spacing > ts->texture->height) {
    log.Error(file, place,
              std::to_string(ts->tileCount) + " tiles of " + std::to_string(ts->tileWidth) + "x" +
                  std::to_string(ts->tileHeight) + " in " + std::to_string(ts->columns) +
                  " columns do not fit the " + std::to_string(ts->texture->width) + "x" +
                  std::to_string(ts->texture->height) + " image " + image);
    return nullptr;
  }
  if (auto tl = j.find("tiles"); tl != j.end()) {
    if (!tl->is_array())
      log.Error(file, place + "/tiles", "expected a list of tiles");
    else
      for (size_t i = 0; i < tl->size(); ++i) {
        const Json& t = (*tl)[i];
        std::string tp = JsonPath(place + "/tiles", i);
        if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer() ||
            t["id"].get<int>() < 0 || t["id"].get<int>() >= ts->tileCount) {
          log.Error(file, tp + "/id", "expected a tile id 0.." + std::to_string(ts->tileCount - 1));
          continue;
        }
        TiledTile tile;
        tile.properties = ReadProperties(pack, file, t, tp);
        if (auto og = t.find("objectgroup");
            og != t.end() && og->is_object() && og->contains("objects")) {
          const Json& objs = (*og)["objects"];
          for (size_t k = 0; k < objs.size(); ++k) {
            const Json& o = objs[k];
            std::string op = JsonPath(tp + "/objectgroup/objects", k);
            if (!o.is_object()) continue;
            float ox = JsonValue(o, "x", 0.0f), oy = JsonValue(o, "y", 0.0f);
            std::vector<Vec2> pts;
            if (JsonValue(o, "ellipse", false) || JsonValue(o, "point", false) ||
                o.contains("polyline")) {
              log.Error(file, op, "tile collision shapes must be rectangles or polygons");
              continue;
            }
            // Polygon points are relative to the object's x and y, so that offset is added to
            // each. Points without numeric coordinates are left out, and the check below judges
            // what remains.
            if (auto poly = o.find("polygon"); poly != o.end()) {
              if (!poly->is_array()) {
                log.Error(file, op + "/polygon", "expected a list of points");
                continue;
              }
              for (auto& p : *poly)
                if (p.is_object() && p.contains("x") && p.contains("y") && p["x"].is_number() &&
                    p["y"].is_number())
                  pts.push_back({ox + p["x"].get<float>(), oy + p["y"].get<float>()});
              if (JsonValue(o, "rotation", 0.0f) != 0)
                log.Warning(file, op + "/rotation", "rotation of tile collision shapes is ignored");
            } else {
              float w = JsonValue(o, "width", 0.0f), h = JsonValue(o, "height", 0.0f);
              pts = {{ox, oy}, {ox + w, oy}, {ox + w, oy + h}, {ox, oy + h}};
            }
            // Validate in tile units (y up), the way colliders are built.
            std::vector<Vec2> check;
            for (Vec2 v : pts)
              check.push_back(TileLocal(v, static_cast<float>(ts->tileWidth),
                                        static_cast<float>(ts->tileHeight), false, false, false));
            std::string why2;
            if (physics::MakeConvexPieces(check, &why2).empty()) {
              log.Error(file, op, "tile " + std::to_string(t["id"].get<int>()) + ": " + why2);
              continue;
            }
            // The pixel points are stored, not the converted ones in check, because Collision runs
            // TileLocal itself with the flips of the placed tile. Storing check would convert the
            // shape twice.
            tile.shapes.push_back(std::move(pts));
          }
        }
        if (auto an = t.find("animation"); an != t.end() && an->is_array()) {
          for (size_t k = 0; k < an->size(); ++k) {
            const Json& f = (*an)[k];
            if (!f.is_object() || !f.contains("tileid") || !f["tileid"].is_number_integer() ||
                f["tileid"].get<int>() < 0 || f["tileid"].get<int>() >= ts->tileCount ||
                !f.contains("duration") || !f["duration"].is_number()) {
              log.Error(file, JsonPath(tp + "/animation", k),
                        "expected {\"tileid\", \"duration\"}");
              continue;
            }
            // Tiled gives durations in milliseconds and the frame keeps seconds, so 250 becomes
            // 0.25.
            tile.animation.push_back(
                {f["tileid"].get<int>(), f["duration"].get<float>() / 1000.0f});
          }
        }
        // If two entries share an id, the later one replaces the earlier one whole, properties and
        // shapes included.
        ts->tiles[t["id"].get<int>()] = std::move(tile);
      }
  }
  return ts;
}

// Anything outside the alphabet gives -1, including '=' and line breaks, so the decoder must skip
// those before calling.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// A non-empty place means the tileset is embedded in another file; it is parsed on each call,
// since the file name alone would not identify it. An empty place means the file is the tileset,
// and its result is shared through the pack's cache, with a null result handed to the cache too.
std::shared_ptr<TiledTileset> LoadTileset(ContentPack& pack, const std::string& file,
                                          const Json& json, const std::string& place) {
  if (!place.empty()) return ParseTileset(pack, file, json, place);  // embedded
  std::string key = "TiledTileset:" + file;
  // The static cast relies on keys with this prefix holding nothing but a TiledTileset.
  if (auto* slot = pack.FindCached(key)) return std::static_pointer_cast<TiledTileset>(*slot);
  auto ts = ParseTileset(pack, file, json, "");
  pack.Cache(key, ts);
  return ts;
}

// On success out holds exactly count gids, with any flip bits still in them. On failure the reason
// goes to error if it is given, and out may be cleared or partly filled, so callers must not use
// it.
bool DecodeLayerData(const Json& layer, size_t count, std::vector<uint32_t>& out,
                     std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  auto d = layer.find("data");
  if (d == layer.end()) {
    if (layer.contains("chunks"))
      return fail("infinite maps are not supported; turn off \"Infinite\" in the map properties");
    return fail("the tile layer has no \"data\"");
  }
  out.clear();
  std::string encoding = JsonValue(layer, "encoding", std::string("csv"));
  if (encoding == "csv") {
    if (!d->is_array()) return fail("expected \"data\" as a list of gids");
    if (d->size() != count)
      return fail("\"data\" has " + std::to_string(d->size()) + " gids, the layer needs " +
                  std::to_string(count));
    out.reserve(count);
    for (auto& g : *d) {
      if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<long long>() >= 0))
        return fail("a gid must be a non-negative integer, found " + Excerpt(g));
      // The range is checked in 64 bits before narrowing, because a gid with flip bits may use all
      // 32 bits.
      if (g.get<unsigned long long>() > 0xFFFFFFFFull)
        return fail("gid " + Excerpt(g) + " is too large");
      out.push_back(static_cast<uint32_t>(g.get<unsigned long long>()));
    }
    return true;
  }
  if (encoding != "base64") return fail("unknown encoding \"" + encoding + "\" (csv or base64)");
  if (!d->is_string()) return fail("base64 \"data\" must be a string");
  const std::string& text = d->get_ref<const std::string&>();
  std::string bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    int v = Base64Value(c);
    if (v < 0) return fail("invalid base64 character in \"data\"");
    // Six bits enter per character and a byte leaves once eight are waiting. For "AQA" the values
    // are 0, 16, 0: after Q, 12 bits wait and 16 >> 4 gives byte 1; after the next A, 1024 >> 2 is
    // 256, which the mask cuts to byte 0. Bits already written stay in acc until they shift out,
    // so the mask is needed.
    acc = acc << 6 | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  std::string compression = JsonValue(layer, "compression", std::string());
  std::string raw;
  if (compression.empty()) {
    raw = std::move(bytes);
  } else if (compression == "zlib" || compression == "gzip") {
    // The buffer has exactly the size the layer needs, four bytes per gid, so a stream that
    // unpacks to more cannot grow memory and shows up as an error.
    raw.resize(count * 4);
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // 15 is the largest window and adding 32 makes zlib detect a zlib or gzip header itself, so
    // both names share this path.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return fail("zlib failed to start");
    zs.next_in = reinterpret_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(raw.data());
    zs.avail_out = static_cast<uInt>(raw.size());
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = raw.size() - zs.avail_out;
    // Called before the result is examined, so the failing return frees zlib's state as well.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
      return fail(rc == Z_BUF_ERROR && produced == raw.size()
                      ? "the compressed data holds more tiles than the layer"
                      : "damaged " + compression + " data");
    // A stream that ends early is cut to its real length here, so the size check below reports it.
    raw.resize(produced);
  } else {
    return fail("unsupported compression \"" + compression +
                "\"; use CSV, base64, or base64 with zlib or gzip");
  }
  if (raw.size() != count * 4)
    return fail("the data holds " + std::to_string(raw.size() / 4) + " gids, the layer needs " +
                std::to_string(count));
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + i * 4);
    // Gids are little-endian whatever the host: bytes 01 00 00 80 give 0x80000001. The top byte is
    // made unsigned before the shift, since 0x80 << 24 does not fit an int.
    out[i] = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  }
  return true;
}

// A .tsj file goes through the full tileset load for the problems it logs, and the result is
// dropped here. Any other file is taken as an object template and only its "object" member is
// checked.
void CheckTiledFile(ContentPack& pack, const std::string& relFile) {
  const Json* j = pack.ParsedJson(relFile);
  if (!j) return;
  if (relFile.size() > 4 && relFile.compare(relFile.size() - 4, 4, ".tsj") == 0) {
    LoadTileset(pack, relFile, *j, "");
    return;
  }
  if (!j->is_object() || !j->contains("object") || !(*j)["object"].is_object())
    pack.Log().Error(relFile, "", "a Tiled object template has \"object\"");
}

}  // namespace engine::content
