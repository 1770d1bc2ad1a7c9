// Hostile content: huge maps, floods of colliders and overlong or binary text. Each stays
// within its limit, with an error naming the file and the place, and costs little.
#include <nlohmann/json.hpp>

#include "pack_fixture.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// tiles.png: 8 tiles of 16 px; tile k (0..7) is solid and carries the tag "T<k>".
std::string TaggedTileset() {
  json tiles = json::array();
  // The map's firstgid is 1, so tile k is placed with gid k + 1. The 16 x 16 rectangle covers the
  // whole tile. The outer braces around "properties" and "objects" make one-element arrays;
  // without them the JSON would hold plain objects.
  for (int k = 0; k < 8; ++k)
    tiles.push_back(
        {{"id", k},
         {"properties", {{{"name", "tag"}, {"type", "string"}, {"value", "T" + std::to_string(k)}}}},
         {"objectgroup", {{"objects", {{{"id", 1}, {"x", 0}, {"y", 0}, {"width", 16},
                                        {"height", 16}}}}}}});
  return json{{"type", "tileset"}, {"name", "t"},        {"image", "tiles.png"},
              {"imagewidth", 128}, {"imageheight", 16},  {"columns", 8},
              {"tilecount", 8},    {"tilewidth", 16},    {"tileheight", 16},
              {"tiles", tiles}}
      .dump();
}

// A tile layer as zlib-compressed base64: a big layer stays a small file.
json Layer(int w, int h, const std::function<uint32_t(int x, int y)>& gid) {
  // The width is widened before the multiplication so that the product is not computed in int.
  // Cells are stored row by row: cell (x, y) is at y * w + x.
  std::vector<uint32_t> gids(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) gids[static_cast<size_t>(y) * w + x] = gid(x, y);
  // The value 15 makes PackGids write a zlib stream, which must agree with the "compression"
  // entry. Five raw layers of 1024 x 1024 gids take 20971520 bytes, above the 16777216-byte file
  // limit, so without compression the cell budget test would fail on file size instead.
  return {{"type", "tilelayer"}, {"name", "G"},          {"width", w},
          {"height", h},         {"encoding", "base64"}, {"compression", "zlib"},
          {"data", Base64(PackGids(gids, 15))}};
}

json Map(int w, int h, json layers) {
  return {{"type", "map"},     {"orientation", "orthogonal"},
          {"width", w},        {"height", h},
          {"tilewidth", 16},   {"tileheight", 16},
          {"infinite", false}, {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
          {"layers", layers}};
}

class HostileContent : public PackTest {
 protected:
  void SetUp() override {
    // The base must run first: it creates the folder and writes the default project.json, which is
    // then replaced below. The pack is opened later, so it reads the replacement.
    PackTest::SetUp();
    WritePng("levels/tiles.png", 128, 16);
    Write("levels/tiles.tsj", TaggedTileset());
    Write("project.json", R"({"layers":["Default","","","","","","","","","Ground"],
      "tags":["Untagged","T0","T1","T2","T3","T4","T5","T6","T7"],"scenes":["Main"]})");
  }
  // Null means either that the pack did not open or that the map was refused. The file name is
  // fixed and loaded templates are cached by path, so use one map per test.
  SceneObject* LoadMap(const json& map) {
    Write("levels/m.tmj", map.dump());
    if (!pack && !Open()) return nullptr;
    return pack->LoadTemplate("levels/m.tmj");
  }
};

TEST_F(HostileContent, AMapBeyondTheCellLimitIsRefusedBeforeItsDataIsRead) {
  // 4000 x 4000 is 16000000 cells, while the limit is 1024 x 1024. The layer list is empty, so the
  // refusal can rest only on the declared width and height.
  EXPECT_EQ(LoadMap(Map(4000, 4000, json::array())), nullptr);
  EXPECT_TRUE(HasProblem("levels/m.tmj: the map is too large (4000x4000; at most 1048576 cells)"))
      << Problems();
}

TEST_F(HostileContent, AnOversizedFileIsRefusedBeforeItIsRead) {
  Write("levels/m.tmj", "");
  // The size is one byte past the limit, to test the exact edge. resize_file needs an existing
  // file, hence the empty Write before it.
  std::filesystem::resize_file(dir / "levels/m.tmj", (16u << 20) + 1);  // sparse: no disk used
  ASSERT_TRUE(Open());
  EXPECT_EQ(pack->LoadTemplate("levels/m.tmj"), nullptr);
  EXPECT_TRUE(HasProblem("levels/m.tmj: the file has 16777217 bytes; JSON content files have at "
                         "most 16777216"))
      << Problems();
}

TEST_F(HostileContent, TileLayersBeyondTheMapsCellBudgetAreLeftOut) {
  json layers = json::array();
  // Each layer has 1048576 cells, so four fill the budget of 4194304 exactly and the fifth, index
  // 4, goes over. All gids are 0: empty cells count too.
  for (int i = 0; i < 5; ++i) layers.push_back(Layer(1024, 1024, [](int, int) { return 0u; }));
  SceneObject* m = LoadMap(Map(1024, 1024, layers));
  ASSERT_NE(m, nullptr) << Problems();
  EXPECT_TRUE(HasProblem("levels/m.tmj: /layers/4: the tile layers of the map hold more than "
                         "4194304 cells in all; this layer is not built"))
      << Problems();
  EXPECT_EQ(m->GetComponentsInChildren<TilemapRenderer>(true).size(), 4u);
}

TEST_F(HostileContent, ACheckerboardLayerStopsAtTheColliderLimit) {
  // Half of the 524288 cells are solid and no two of them share an edge, so no rectangle can cover
  // more than one. That asks for 262144 boxes, four times the limit.
  SceneObject* m = LoadMap(Map(1024, 512, json::array({Layer(1024, 512, [](int x, int y) {
                                 return (x + y) % 2 ? 1u : 0u;
                               })})));
  ASSERT_NE(m, nullptr) << Problems();
  EXPECT_TRUE(HasProblem("levels/m.tmj: /layers/0: the layer needs more than 65536 collider "
                         "shapes; the rest are left out"))
      << Problems();
  EXPECT_EQ(m->GetComponentsInChildren<BoxCollider>(true).size(), 65536u);
  // Every tile is still drawn.
  auto maps = m->GetComponentsInChildren<TilemapRenderer>(true);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_GE(maps[0]->tileSprites.size(), 1u);
}

TEST_F(HostileContent, ManyKindsOfCollidingTilesOnAHugeLayerAreCutShort) {
  // Eight tags on a layer of a million cells: eight grids of a million cells each.
  SceneObject* m =
      LoadMap(Map(1024, 1024, json::array({Layer(1024, 1024, [](int x, int y) {
                // Only the first eight cells of row 0 are filled, with gids 1 to 8 for tags T0 to
                // T7. The cost lies in the number of tags times the layer size, 8 x 1048576 cells,
                // not in the tiles placed.
                return x < 8 && y == 0 ? static_cast<uint32_t>(x + 1) : 0u;
              })})));
  ASSERT_NE(m, nullptr) << Problems();
  EXPECT_TRUE(HasProblem("levels/m.tmj: /layers/0: too many kinds of colliding tiles"))
      << Problems();
}

TEST_F(HostileContent, OverlongAndBinaryTextIsQuotedShortAndEscaped) {
  // The control bytes are ASCII, so dump() accepts them and writes them as JSON escapes; the
  // loader gets the raw bytes back after parsing.
  const std::string junk = std::string(100000, 'x') + "\x01\x1b[2J";
  // The long text sits in three places that an error message may quote: a tag value, a template
  // path and a field name.
  Write("templates/A.json",
        json{{"object",
              {{"tag", "\x1b[31m" + junk},
               {"components",
                {{{"kind", "Probe"},
                  {"fields", {{"buddy", {{"template", junk}}}, {junk, 1}}}}}}}}}
            .dump());
  ASSERT_TRUE(Open());
  pack->LoadTemplate("A");
  // Without this minimum the loop below would pass on an empty list.
  ASSERT_GE(pack->Problems().size(), 2u) << Problems();
  for (const auto& p : pack->Problems()) {
    EXPECT_LT(p.Text().size(), 800u) << p.Text().substr(0, 200);
    EXPECT_EQ(p.Text().find('\x1b'), std::string::npos) << p.Text().substr(0, 200);
  }
  // The escape byte has to appear as the four visible characters \x1b, with the text after it kept
  // but cut short.
  EXPECT_TRUE(HasProblem("/object/tag: unknown tag \"\\x1b[31mxxxx")) << Problems();
}

}  // namespace
}  // namespace engine::testing
