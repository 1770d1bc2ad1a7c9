// Tiled maps: encodings, gids and flips, merged colliders, slopes, one-way platforms, objects
// with templates, properties and references.
#include <nlohmann/json.hpp>

#include "pack_fixture.h"

namespace engine::testing {
namespace {

// tiles.png: 4 columns x 2 rows of 16 px tiles. 0 solid, 1 slope (triangle), 2 one-way strip,
// 3 water trigger, 4 nine-point outline, 5 collinear outline, 6 decoration.
const char* kTileset = R"({"type":"tileset","name":"t","image":"tiles.png","imagewidth":64,
  "imageheight":32,"columns":4,"tilecount":8,"tilewidth":16,"tileheight":16,"margin":0,"spacing":0,
  "tiles":[
   {"id":0,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"width":16,"height":16}]}},
   {"id":1,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"polygon":[{"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0}]}]}},
   {"id":2,"properties":[{"name":"layer","type":"string","value":"Platform"},{"name":"tag","type":"string","value":"Through"}],
    "objectgroup":{"objects":[{"id":1,"x":0,"y":0,"width":16,"height":7}]}},
   {"id":3,"properties":[{"name":"tag","type":"string","value":"Water"},{"name":"trigger","type":"bool","value":true}],
    "objectgroup":{"objects":[{"id":1,"x":0,"y":0,"width":16,"height":16}]}},
   {"id":6,"animation":[{"tileid":6,"duration":100},{"tileid":7,"duration":300}]}
  ]})";

nlohmann::json Map(int w, int h, nlohmann::json layers) {
  // A single layer written as {layer} arrives as the object itself.
  if (layers.is_object()) layers = nlohmann::json::array({layers});
  // With firstgid 1, tile id n of the tileset is written as gid n + 1 in the layers, and gid 0 is
  // an empty cell. The 16 px tile size also fixes the scale of the expected positions: 16 px are
  // one unit.
  return {{"type", "map"},     {"orientation", "orthogonal"},
          {"width", w},        {"height", h},
          {"tilewidth", 16},   {"tileheight", 16},
          {"infinite", false}, {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
          {"layers", layers}};
}
// The gids are listed row by row from the top, as Tiled stores them, whereas the checks on cells
// and colliders count rows from the bottom. The layer name matters too: the merged block is
// expected on the scene layer called "Ground".
nlohmann::json TileLayer(int w, int h, const std::vector<uint32_t>& gids) {
  return {{"type", "tilelayer"}, {"name", "Ground"}, {"width", w}, {"height", h}, {"data", gids}};
}

class TiledTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    // The image has the size that the tileset declares, 4 x 2 tiles of 16 px. Both files go next
    // to the maps, because a map names its tileset by the bare file name.
    WritePng("levels/tiles.png", 64, 32);
    Write("levels/tiles.tsj", kTileset);
  }
  // Writes the map before the pack is opened, and opens the pack only if the test has not done so.
  // A test can thus put its own templates or project file in place first. The result is null when
  // opening fails, so callers assert on it before use.
  SceneObject* LoadMap(const nlohmann::json& map, const std::string& name = "m") {
    Write("levels/" + name + ".tmj", map.dump());
    if (!pack && !Open()) return nullptr;
    return pack->LoadTemplate(name);
  }
  template <class C>
  std::vector<C*> All(SceneObject* root) {
    return root->GetComponentsInChildren<C>(true);
  }
};

TEST_F(TiledTest, EveryLayerEncodingGivesTheSameCellsAndFlips) {
  // 3 x 2: top row "1 0 flipped-H 1", bottom row "1 1 1".
  std::vector<uint32_t> gids = {1, 0, 0x80000001u, 1, 1, 1};
  // The entries after "csv" hold just the keys that differ from a plain layer. PackGids gets 15
  // for zlib and 31 for gzip, which follows zlib's windowBits convention, where adding 16 selects
  // the gzip wrapper.
  struct Case {
    const char* name;
    nlohmann::json layer;
  } cases[] = {
      {"csv", TileLayer(3, 2, gids)},
      {"base64", {{"encoding", "base64"}, {"compression", ""}, {"data", Base64(PackGids(gids))}}},
      {"zlib",
       {{"encoding", "base64"}, {"compression", "zlib"}, {"data", Base64(PackGids(gids, 15))}}},
      {"gzip",
       {{"encoding", "base64"}, {"compression", "gzip"}, {"data", Base64(PackGids(gids, 31))}}},
  };
  ASSERT_TRUE(Open());
  for (auto& c : cases) {
    nlohmann::json layer = TileLayer(3, 2, gids);
    // The update replaces the plain data array with the encoded text and adds the encoding keys,
    // while name, width and height stay as they were. Each case is saved under its own map name,
    // so no load can pick up the layer of another case.
    if (std::string(c.name) != "csv") layer.update(c.layer);
    SceneObject* root = LoadMap(Map(3, 2, {layer}), c.name);
    ASSERT_NE(root, nullptr) << c.name << "\n" << Problems();
    auto tms = All<TilemapRenderer>(root);
    ASSERT_EQ(tms.size(), 1u) << c.name;
    TilemapRenderer* tm = tms[0];
    EXPECT_EQ(tm->Width(), 3);
    EXPECT_EQ(tm->Height(), 2);
    // Row 0 is the bottom row.
    EXPECT_GE(tm->GetCell(0, 0).sprite, 0) << c.name;
    EXPECT_GE(tm->GetCell(0, 1).sprite, 0) << c.name;
    // The 0 in the middle of the top row is an empty cell, which the renderer marks with sprite
    // -1.
    EXPECT_EQ(tm->GetCell(1, 1).sprite, -1) << c.name;
    EXPECT_EQ(tm->GetCell(2, 1).flip, kTileFlipX) << c.name;
    // The top bit of 0x80000001 is the horizontal flip and must be taken off before the tile is
    // looked up. What is left is gid 1, the same sprite as the unflipped cell.
    EXPECT_EQ(tm->GetCell(2, 1).sprite, tm->GetCell(0, 1).sprite) << c.name;
    // Six cells less the empty one.
    EXPECT_EQ(tm->ChunkTileCount(0, 0), 5) << c.name;
    // The sprite is one 16 px tile cut out of the 64 px wide sheet, so its width and the texture's
    // differ.
    const Sprite* s = tm->tileSprites[tm->GetCell(0, 0).sprite].get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 16);
    EXPECT_EQ(s->texture->width, 64);
  }
  EXPECT_EQ(pack->ErrorCount(), 0u) << Problems();
}

TEST_F(TiledTest, ABlockOfSolidTilesMergesIntoOneBox) {
  // 10 x 4 map: a 8 x 3 block of solid tiles plus a lone tile on the top row.
  std::vector<uint32_t> gids(40, 0);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 9; ++x) gids[y * 10 + x] = 1;
  // The lone tile is at column 0 of the top row and the block starts at column 1 one row lower.
  // They touch only at a corner, so no single box can cover both without taking in empty cells.
  gids[0] = 1;
  SceneObject* root = LoadMap(Map(10, 4, {TileLayer(10, 4, gids)}));
  ASSERT_NE(root, nullptr) << Problems();
  auto boxes = All<BoxCollider>(root);
  ASSERT_EQ(boxes.size(), 2u) << Problems();
  // Picks the block by its width, since the lone tile is exactly 1 wide, so the test does not
  // depend on the order of the boxes.
  BoxCollider* big = boxes[0]->size.x > 1 ? boxes[0] : boxes[1];
  // The offset is the centre of the box: columns 1 to 8 cover x from 1 to 9, with the middle at 5,
  // and the three bottom rows cover y from 0 to 3, with the middle at 1.5.
  EXPECT_EQ(big->size.x, 8);
  EXPECT_EQ(big->size.y, 3);
  EXPECT_EQ(big->offset.x, 5);     // columns 1..8
  EXPECT_EQ(big->offset.y, 1.5f);  // rows 0..2 counted from the bottom
  EXPECT_EQ(big->Owner()->Layer(), Layers::NameToLayer("Ground"));
  EXPECT_FALSE(big->isTrigger);
}

TEST_F(TiledTest, SlopesPlatformsAndWaterGetTheirOwnShapesAndGroups) {
  // 4 x 2: bottom row: solid, slope, slope flipped H; top row: strip, strip, water, water.
  std::vector<uint32_t> gids = {3, 3, 4, 4, 1, 2, 0x80000002u, 0};
  SceneObject* root = LoadMap(Map(4, 2, {TileLayer(4, 2, gids)}));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(pack->ErrorCount(), 0u) << Problems();
  // The solid tile gives no polygon, so just the two slopes are found. The checks below take them
  // in column order.
  auto polys = All<PolygonCollider>(root);
  ASSERT_EQ(polys.size(), 2u);
  // The slope at column 1 rises to the right; its flipped copy at column 2 falls.
  auto maxYAt = [](const PolygonCollider* p, float x) {
    // Stays -1 if the outline has no point at that x. The slope's pixel corners (0, 16), (16, 16),
    // (16, 0) become (1, 0), (2, 0), (2, 1) at column 1, so the highest point is 1 at x = 2 and 0
    // at x = 1. The flipped copy has its high corner at x = 2 as well and drops to 0 at x = 3.
    float best = -1;
    for (Vec2 v : p->points)
      if (std::fabs(v.x - x) < 1e-4f) best = std::max(best, v.y);
    return best;
  };
  EXPECT_NEAR(maxYAt(polys[0], 2), 1, 1e-4);
  EXPECT_NEAR(maxYAt(polys[1], 2), 1, 1e-4);
  EXPECT_LT(maxYAt(polys[0], 1), 0.5f);
  EXPECT_LT(maxYAt(polys[1], 3), 0.5f);
  SceneObject* through = nullptr;
  SceneObject* water = nullptr;
  // Tiles whose properties set a tag end up in objects of their own below the layer's object, so
  // they are looked up by tag and not by position.
  for (SceneObject* c : root->Child(0)->Children()) {
    if (c->Tag() == "Through") through = c;
    if (c->Tag() == "Water") water = c;
  }
  ASSERT_TRUE(through && water) << Problems();
  // The tile's own "layer" property, Platform, decides here and not the name of the map layer.
  EXPECT_EQ(through->Layer(), 14);
  auto strips = through->GetComponents<BoxCollider>();
  // The two neighbouring strip tiles are joined, so a body sliding along them meets one box 2
  // units wide.
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0]->size.x, 2);
  EXPECT_NEAR(strips[0]->size.y, 7.0f / 16, 1e-5);
  // The strip is 7 px high and hangs from the top of the upper row at y = 2. Its centre is half of
  // that lower, 3.5 / 16 below 2, or 1.78125.
  EXPECT_NEAR(strips[0]->offset.y, 2 - 3.5f / 16, 1e-5);
  auto wb = water->GetComponents<BoxCollider>();
  ASSERT_EQ(wb.size(), 1u);
  EXPECT_TRUE(wb[0]->isTrigger);
}

TEST_F(TiledTest, ObjectsBecomeTemplateCopiesWithPropertiesAndReferences) {
  Write("templates/Door.json", R"({"type":"template","object":{"name":"Door",
    "components":[{"kind":"Probe","fields":{"hp":2}}],"children":[{"name":"Hinge"}]}})");
  // The Tiled template supplies what object 3 leaves out: its name, type, size and label. Its type
  // in turn names the engine template Door, so two kinds of template are stacked here.
  Write("levels/heavy.tj", R"({"type":"template","object":{"name":"Heavy","type":"Door",
    "width":16,"height":32,"properties":[{"name":"hp","type":"int","value":50},
    {"name":"label","type":"string","value":"from template"}]}})");
  // Object 1 refers to ids 2 and 3, which come later in the list, so its references can be filled
  // in only once those objects exist. "Probe.speed" names the component as well as the field,
  // while "target" and "hp" give the field alone.
  nlohmann::json objects = nlohmann::json::array({
      {{"id", 1},
       {"name", "Front"},
       {"type", "Door"},
       {"x", 32},
       {"y", 64},
       {"width", 16},
       {"height", 32},
       {"rotation", 90},
       {"properties",
        {{{"name", "Probe.speed"}, {"type", "float"}, {"value", 2.5}},
         {{"name", "target"}, {"type", "object"}, {"value", 2}},
         {{"name", "buddy"}, {"type", "object"}, {"value", 3}},
         {{"name", "tag"}, {"type", "string"}, {"value", "Player"}}}}},
      {{"id", 2}, {"name", "Start"}, {"type", ""}, {"point", true}, {"x", 8}, {"y", 56}},
      {{"id", 3},
       {"template", "heavy.tj"},
       {"x", 80},
       {"y", 64},
       {"properties", {{{"name", "hp"}, {"type", "int"}, {"value", 5}}}}},
      {{"id", 4}, {"name", "Ghost"}, {"type", "Dor"}, {"x", 0}, {"y", 0}},
      {{"id", 5},
       {"name", "Pool"},
       {"type", ""},
       {"x", 0},
       {"y", 32},
       {"width", 48},
       {"height", 16},
       {"properties",
        {{{"name", "tag"}, {"type", "string"}, {"value", "Water"}},
         {{"name", "trigger"}, {"type", "bool"}, {"value", true}}}}},
  });
  nlohmann::json layer = {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}};
  SceneObject* root = LoadMap(Map(8, 4, {layer}));
  ASSERT_NE(root, nullptr) << Problems();
  SceneObject* objs = root->Find("Objects");
  ASSERT_NE(objs, nullptr);
  SceneObject* front = objs->Find("Front");
  SceneObject* start = objs->Find("Start");
  SceneObject* heavy = objs->Find("Heavy");
  ASSERT_TRUE(front && start && heavy) << Problems();
  // An object with an unknown type is left out and reported with the nearest name, and the rest of
  // the layer still loads.
  EXPECT_EQ(objs->Find("Ghost"), nullptr);
  EXPECT_TRUE(HasProblem("unknown template \"Dor\" (did you mean \"Door\"?); object skipped"))
      << Problems();
  // Rectangles sit at their centre, points at the point; y grows upwards from the map's bottom.
  EXPECT_NEAR(front->LocalPosition().x, 2.5f, 1e-5);
  // The map is 4 units high. The centre in y is 64 + 16 = 80 px, or 5 units, below the top edge,
  // which puts it at 4 - 5. In x it is 32 + 8 = 40 px, or 2.5 units.
  EXPECT_NEAR(front->LocalPosition().y, 4 - 5, 1e-5);
  // Tiled turns clockwise and the engine's z angle counter-clockwise, so 90 becomes 270.
  EXPECT_NEAR(front->LocalEulerAngles().z, 270, 1e-3);
  EXPECT_NEAR(start->LocalPosition().x, 0.5f, 1e-5);
  // A point has no size to halve: 56 px are 3.5 units below the top, and 4 - 3.5 is 0.5.
  EXPECT_NEAR(start->LocalPosition().y, 0.5f, 1e-5);
  EXPECT_EQ(front->Tag(), "Player");
  auto* fp = front->GetComponent<Probe>();
  EXPECT_EQ(fp->hp, 2);
  EXPECT_EQ(fp->speed, 2.5f);
  EXPECT_EQ(fp->target.Get(), start);
  // The same kind of property, an object id, fills both sorts of field: "target" receives the
  // object itself, "buddy" the Probe component found on it.
  EXPECT_EQ(fp->buddy.Get(), heavy->GetComponent<Probe>());
  auto* hp = heavy->GetComponent<Probe>();
  EXPECT_EQ(hp->hp, 5);  // the instance overrides the Tiled template's property
  EXPECT_EQ(hp->label, "from template");
  SceneObject* pool = objs->Find("Pool");
  ASSERT_NE(pool, nullptr);
  // Pool has no type and so no template behind it; its collider comes from the rectangle, 48 px or
  // 3 units wide.
  auto* pb = pool->GetComponent<BoxCollider>();
  ASSERT_NE(pb, nullptr);
  EXPECT_TRUE(pb->isTrigger);
  EXPECT_EQ(pool->Tag(), "Water");
  EXPECT_EQ(pb->size.x, 3);

  // The level copied into the scene keeps the references inside the copy.
  SceneObject* live = engine->Instantiate(*root, {}, Quat());
  SceneObject* lf = live->Find("Objects/Front");
  ASSERT_NE(lf, nullptr);
  EXPECT_EQ(lf->GetComponent<Probe>()->target.Get(), live->Find("Objects/Start"));
}

TEST_F(TiledTest, LevelByNumberResolvesThroughTheResourceAliases) {
  std::vector<uint32_t> gids(4, 1);
  Write("levels/two.tmj", Map(2, 2, {TileLayer(2, 2, gids)}).dump());
  // Starts from the fixture's project text so that its other settings stay valid. The alias has to
  // be on disk before Open is called.
  auto project = nlohmann::json::parse(kProject);
  project["resources"] = {{"Level/LevelMap/Level Map 2", "levels/two.tmj"}};
  Write("project.json", project.dump());
  ASSERT_TRUE(Open()) << openError;
  SceneObject* lvl = pack->LoadTemplate("Level/LevelMap/Level Map " + std::to_string(2));
  ASSERT_NE(lvl, nullptr) << Problems();
  // The id is derived from the name that was asked for, the alias, and not from the path of the
  // map file.
  EXPECT_EQ(lvl->InstanceId(), ContentPack::TemplateId("Level/LevelMap/Level Map 2"));
  EXPECT_EQ(All<BoxCollider>(lvl).size(), 1u);
}

TEST_F(TiledTest, ConcaveAndLongOutlinesSplitIntoConvexPieces) {
  // A nine-point outline (a staircase) is split; every piece stays within Box2D's limit.
  Write("levels/tiles.tsj", std::string(kTileset).replace(
                                std::string(kTileset).find("{\"id\":6"), 0,
                                R"({"id":4,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"polygon":[
      {"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0},{"x":12,"y":0},{"x":12,"y":4},{"x":8,"y":4},
      {"x":8,"y":8},{"x":4,"y":8},{"x":4,"y":12}]}]}},)"));
  // Gid 5 is tile id 4, the staircase just added to the tileset.
  SceneObject* root = LoadMap(Map(1, 1, {TileLayer(1, 1, {5})}));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(pack->ErrorCount(), 0u) << Problems();
  auto polys = All<PolygonCollider>(root);
  // Just a lower bound: a concave outline can't be one convex piece, but how many pieces result is
  // left to the splitting code.
  ASSERT_GE(polys.size(), 2u);
  for (auto* p : polys) EXPECT_LE(p->points.size(), 8u);
}

}  // namespace
}  // namespace engine::testing
