// Loading a large Tiled level: 400 x 40 tiles (terrain, slopes, one-way platforms) and 500
// objects copied from a template, with the tiles merged into colliders. Goal: under 30 ms and
// at most one collider per ten solid tiles.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/render/tilemap.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kW = 400, kH = 40, kObjects = 500;

// The temporary stream closes at the end of its statement, so each file is complete on disk before
// the next step. Parent directories are made first because ofstream does not create them.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Builds the pack once: tiles 1 solid, 2 slope up, 3 slope down, 4 one-way strip.
fs::path MakePack() {
  fs::path dir = fs::temp_directory_path() / "bp_bench_content";
  // Clears what an earlier run left, so the pack holds just the files written below.
  fs::remove_all(dir);
  Write(dir / "project.json",
        R"({"layers":["Default","","","","","","","","Player","Ground","Enemy","","","","Platform"],
            "tags":["Untagged","Through","Coin"],"scenes":["Main"]})");
  // Opaque white, 64 x 16 pixels: one row of four 16-pixel tiles, which must agree with the
  // columns and tilecount in the tileset.
  std::vector<uint8_t> px(64 * 16 * 4, 255);
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = 64;
  img.height = 16;
  img.format = PNG_FORMAT_RGBA;
  fs::create_directories(dir / "levels");
  // A row stride of 0 tells libpng that the rows are tightly packed.
  png_image_write_to_file(&img, (dir / "levels/tiles.png").string().c_str(), 0, px.data(), 0,
                          nullptr);
  // Ids here start at 0 while the map's tile numbers start at firstgid 1, so id 0 is tile 1 in the
  // map. Y runs downwards, so the polygon of id 1 has its high corner on the right and rises that
  // way.
  Write(dir / "levels/tiles.tsj", R"({"type":"tileset","name":"t","image":"tiles.png",
    "imagewidth":64,"imageheight":16,"columns":4,"tilecount":4,"tilewidth":16,"tileheight":16,
    "tiles":[
     {"id":0,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"width":16,"height":16}]}},
     {"id":1,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"polygon":[{"x":0,"y":16},{"x":16,"y":16},{"x":16,"y":0}]}]}},
     {"id":2,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":16,"y":16},{"x":0,"y":16}]}]}},
     {"id":3,"properties":[{"name":"layer","type":"string","value":"Platform"},{"name":"tag","type":"string","value":"Through"}],
      "objectgroup":{"objects":[{"id":1,"x":0,"y":0,"width":16,"height":7}]}}]})");
  Write(dir / "templates/Coin.json", R"({"type":"template","object":{"name":"Coin","tag":"Coin",
    "components":[{"kind":"CircleCollider","fields":{"radius":0.4,"isTrigger":true}},
                  {"kind":"SpriteRenderer","fields":{"sortingOrder":5}}],
    "children":[{"name":"Glow","position":[0,0.5]}]}})");

  // Terrain: plateaus of random height, joined by 45-degree slopes or steps; platforms above.
  std::mt19937 rng(7);
  // Row by row from the top, as Tiled stores a layer; 0 is an empty cell.
  std::vector<uint32_t> data(static_cast<size_t>(kW) * kH, 0);
  // Writes outside the map are dropped, so callers need not check the edges: a strip laid when x
  // is 6 starts at column -2 and just loses its first two tiles.
  auto set = [&](int x, int rowFromTop, uint32_t gid) {
    if (x >= 0 && x < kW && rowFromTop >= 0 && rowFromTop < kH)
      data[static_cast<size_t>(rowFromTop) * kW + x] = gid;
  };
  int x = 0, height = 8;
  while (x < kW) {
    // Plateaus are 6 to 19 columns long. The seed is fixed and the standard defines the output of
    // mt19937, so plain remainders give the same terrain on each run.
    int len = 6 + static_cast<int>(rng() % 14);
    for (int i = 0; i < len && x < kW; ++i, ++x)
      for (int h = 0; h < height; ++h) set(x, kH - 1 - h, 1);
    // The next height lies between 5 and 16 tiles. When it differs, half the draws build a slope
    // and the others leave a sheer step.
    int next = 5 + static_cast<int>(rng() % 12);
    if (next > height && rng() % 2) {
      // The slope tile sits on top of the column, and height grows afterwards: going from 8 to 10
      // takes two columns, with slopes in rows 31 and 30.
      for (; height < next && x < kW; ++height, ++x) {
        for (int h = 0; h < height; ++h) set(x, kH - 1 - h, 1);
        set(x, kH - 1 - height, 2);
      }
    } else if (next < height && rng() % 2) {
      for (; height > next && x < kW; ++x) {
        // Lowered before filling, so the slope takes the row of the old top tile: going down from
        // 10, the first column gets 9 solid tiles and its slope in row 30.
        --height;
        for (int h = 0; h < height; ++h) set(x, kH - 1 - h, 1);
        set(x, kH - 1 - height, 3);
      }
    } else {
      height = next;
    }
    // A five-tile strip is laid about one time in three, reaching back over the columns just built
    // and leaving four empty rows above a surface of the current height.
    if (rng() % 3 == 0)
      for (int i = 0; i < 5; ++i) set(x - 8 + i, kH - 1 - height - 4, 4);
  }
  json objects = json::array();
  for (int i = 0; i < kObjects; ++i) {
    // 500 objects at 12.8 pixels apart span 6400 pixels, which is the full 400 tiles of 16.
    json o = {{"id", i + 1},    {"name", "Coin " + std::to_string(i)},
              {"type", "Coin"}, {"x", (i * 12.8) + 4},
              {"y", 16 * 10},   {"width", 8},
              {"height", 8}};
    // Overrides two template values on each object, one named with its component and one by the
    // bare field name, so the load also pays for applying properties.
    o["properties"] =
        json::array({{{"name", "CircleCollider.radius"}, {"type", "float"}, {"value", 0.3}},
                     {{"name", "sortingOrder"}, {"type", "int"}, {"value", i % 7}}});
    objects.push_back(o);
  }
  json map = {
      {"type", "map"},
      {"orientation", "orthogonal"},
      {"width", kW},
      {"height", kH},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"infinite", false},
      {"tilesets", json::array({{{"firstgid", 1}, {"source", "tiles.tsj"}}})},
      {"layers",
       json::array({{{"type", "tilelayer"},
                     {"name", "Ground"},
                     {"width", kW},
                     {"height", kH},
                     {"data", data}},
                    {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}})}};
  Write(dir / "levels/big.tmj", map.dump());
  return dir;
}

void BM_LoadLargeLevel(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the pack is written only on the first call.
  static fs::path dir = MakePack();
  engine::log::SetConsole(false);
  engine::EngineSettings settings;
  settings.loadPrefs = false;
  engine::Engine eng(settings);
  engine::InstallPhysics(eng);
  engine::RegisterRenderKinds();
  size_t colliders = 0, solid = 0, errors = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new pack, opened off the clock, for each iteration: the timed part is LoadTemplate alone,
    // on a pack that has loaded nothing yet.
    auto pack = std::make_unique<engine::ContentPack>();
    std::string err;
    pack->Open(eng, dir.string(), &err);
    state.ResumeTiming();
    engine::SceneObject* level = pack->LoadTemplate("levels/big.tmj");
    benchmark::DoNotOptimize(level);
    state.PauseTiming();
    errors = pack->ErrorCount();
    if (level) {
      colliders = level->Find("Ground")->GetComponentsInChildren<engine::Collider>(true).size();
      // Set anew on each pass, so the counters describe the last load and not a sum over
      // iterations.
      solid = 0;
      for (auto& c : level->Find("Ground")->GetComponent<engine::TilemapRenderer>()->Cells())
        solid += c.sprite >= 0;
      // The level is removed and flushed while its pack still exists, and off the clock, so levels
      // do not pile up between iterations.
      eng.Remove(level);
      eng.FlushRemovals();
    }
    pack.reset();
    // The timer has to be running when the loop comes round, since the library stops it itself
    // after the last iteration.
    state.ResumeTiming();
  }
  state.counters["tile_colliders"] = static_cast<double>(colliders);
  state.counters["solid_tiles"] = static_cast<double>(solid);
  // Ten or more meets the goal: 8000 tiles in 400 colliders give 20. With no colliders the figure
  // is 0, which avoids a division by zero.
  state.counters["tiles_per_collider"] = colliders ? static_cast<double>(solid) / colliders : 0;
  state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(BM_LoadLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
