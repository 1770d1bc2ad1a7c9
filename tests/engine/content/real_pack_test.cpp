// The default content pack: it checks clean, the sandbox level holds its features and every
// theme's tileset can stand in for the level tileset and matches the theme object of the levels
// that use it.
#include <unistd.h>

#include <cctype>
#include <sstream>

#include <nlohmann/json.hpp>

#include "pack_fixture.h"

namespace engine::testing {
namespace {

class RealPack : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineSettings s;
    s.loadPrefs = false;
    engine = std::make_unique<Engine>(s);
    InstallPhysics(*engine);
    RegisterRenderKinds();
    log::SetConsole(false);
    std::string err;
    ASSERT_TRUE(pack.Open(*engine, BP_CONTENT_DIR, &err)) << err;
  }
  void TearDown() override { log::SetConsole(true); }
  // Errors in the files of the level pipeline (the game's own templates need the game's kinds,
  // which content-check's test registers).
  std::string PipelineErrors() const {
    std::string s;
    for (auto& p : pack.Problems())
      if (p.level == content::Problem::Level::Error &&
          (p.file.rfind("levels/", 0) == 0 || p.file == "project.json" ||
           p.file == "scenes/Sandbox.json" || p.file.rfind("sprites/", 0) == 0))
        s += p.Text() + "\n";
    return s;
  }
  std::unique_ptr<Engine> engine;
  ContentPack pack;
};

// The whole pack (with the game's and the UI's kinds) is checked by content-check's own test.
TEST_F(RealPack, ProjectSettingsDefineTheNamesTheGameUses) {
  EXPECT_EQ(PipelineErrors(), "");
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 10);
  for (const char* l : {"Player", "Enemies", "IgnoreAll", "HidingZone", "Ground", "Platform",
                        "Brick", "SpawnItems", "UI", "Water"})
    EXPECT_GE(Layers::NameToLayer(l), 0) << l;
  for (const char* s : {"Player", "HidingZone", "Front", "Top", "IgnoreAll"})
    EXPECT_TRUE(SortingLayers::Exists(s)) << s;
  EXPECT_FALSE(physics::GetLayerCollision(Layers::NameToLayer("IgnoreAll"), 0));
}

TEST_F(RealPack, SandboxHasEveryFeatureWithFewColliders) {
  SceneObject* level = pack.LoadTemplate("levels/sandbox.tmj");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(PipelineErrors(), "");
  SceneObject* ground = level->Find("Ground");
  ASSERT_NE(ground, nullptr);
  int solid = 0;
  auto* tm = ground->GetComponent<TilemapRenderer>();
  ASSERT_NE(tm, nullptr);
  for (auto& c : tm->Cells()) solid += c.sprite >= 0;
  auto boxes = level->GetComponentsInChildren<BoxCollider>(true);
  auto polys = level->GetComponentsInChildren<PolygonCollider>(true);
  // 4 + 4 slope tiles at 45 degrees and 3 + 3 steep ones.
  EXPECT_EQ(polys.size(), 14u);
  EXPECT_LE(boxes.size() * 10, static_cast<size_t>(solid));
  SceneObject* through = ground->Find("Colliders Through");
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->GetComponents<BoxCollider>().size(), 2u);  // two platforms
  EXPECT_EQ(through->Layer(), Layers::NameToLayer("Platform"));
  SceneObject* water = level->Find("Water/Colliders Water");
  ASSERT_NE(water, nullptr);
  auto pool = water->GetComponents<BoxCollider>();
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_TRUE(pool[0]->isTrigger);
  EXPECT_EQ(pool[0]->size.x, 8);
  EXPECT_EQ(pool[0]->size.y, 3);
  // The steep slope is steeper than 80 degrees.
  bool steep = false;
  for (auto* p : polys)
    for (size_t i = 0; i < p->points.size(); ++i) {
      Vec2 d = p->points[(i + 1) % p->points.size()] - p->points[i];
      float deg = std::atan2(std::fabs(d.y), std::fabs(d.x)) * kRad2Deg;
      if (deg > 80 && deg < 89) steep = true;
    }
  EXPECT_TRUE(steep);
  SceneObject* start = level->Find("Objects/StartPoint");
  ASSERT_NE(start, nullptr);
  EXPECT_NEAR(start->LocalPosition().y, 5, 1e-4);  // on the ground, 5 tiles above the bottom
}

TEST_F(RealPack, SandboxSceneLoadsWithCameraAndLevel) {
  ASSERT_GE(engine->Scenes().BuildIndex("Sandbox"), 0);
  ASSERT_TRUE(pack.LoadScene("Sandbox"));
  EXPECT_EQ(PipelineErrors(), "");
  SceneObject* cam = engine->FindObject("Main Camera");
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->GetComponent<Camera>(), nullptr);
  EXPECT_TRUE(cam->GetComponent<Camera>()->isMain);
  SceneObject* level = engine->FindObject("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->IsTemplate());
  // Ground under the start point, water in the pool.
  Collider* floor = physics::OverlapPoint({4, 4.5f}, LayerMask::All());
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Owner()->Layer(), Layers::NameToLayer("Ground"));
  Collider* wet = physics::OverlapPoint({61, 3.5f}, LayerMask::All());
  ASSERT_NE(wet, nullptr);
  EXPECT_TRUE(wet->Owner()->CompareTag("Water"));
  engine->StepFrames(2);
}

// Every collider of a level, as text: owner's tag and layer, trigger flag, shape and place.
std::string ColliderSummary(SceneObject& level) {
  std::ostringstream out;
  for (Collider* c : level.GetComponentsInChildren<Collider>(true)) {
    out << c->Owner()->Tag() << "/" << c->Owner()->Layer() << (c->isTrigger ? " trigger" : "");
    Bounds2 b = c->GetBounds();
    out << " [" << b.min.x << "," << b.min.y << " " << b.max.x << "," << b.max.y << "]\n";
  }
  return out.str();
}

// A theme switches a level's look by pointing its tileset at the theme's .tsj: the sandbox
// (every collision shape) built over each theme's tileset gives the same colliders as over
// levels/tiles.tsj, and the theme's picture has the tileset's layout.
TEST(ThemeTilesets, StandInForTheLevelTileset) {
  namespace fs = std::filesystem;
  const fs::path real = BP_CONTENT_DIR;
  std::ifstream in(real / "levels/sandbox.tmj");
  nlohmann::json map = nlohmann::json::parse(in);
  in.close();
  std::string reference;
  for (const char* tileset : {"tiles", "meadow", "cave"}) {
    SCOPED_TRACE(tileset);
    std::ifstream tin(real / "levels" / (std::string(tileset) + ".tsj"));
    ASSERT_TRUE(tin.good());
    nlohmann::json tsj = nlohmann::json::parse(tin);
    const fs::path image = (real / "levels" / tsj["image"].get<std::string>()).lexically_normal();
    ASSERT_TRUE(fs::exists(image)) << image;
    // A pack of the project settings, the map and this tileset with its picture.
    const fs::path dir = fs::temp_directory_path() /
                         ("bp_theme_" + std::string(tileset) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "sprites");
    std::ifstream pin(real / "project.json");
    nlohmann::json project = nlohmann::json::parse(pin);
    project.erase("resources");
    project.erase("scenes");
    std::ofstream(dir / "project.json") << project.dump();
    fs::copy_file(image, dir / "sprites" / image.filename());
    fs::copy_file(real / "levels" / (std::string(tileset) + ".tsj"), dir / "levels/set.tsj");
    nlohmann::json m = map;
    m["tilesets"][0]["source"] = "set.tsj";
    std::ofstream(dir / "levels/map.tmj") << m.dump();

    EngineSettings s;
    s.loadPrefs = false;
    Engine engine(s);
    InstallPhysics(engine);
    RegisterRenderKinds();
    log::SetConsole(false);
    ContentPack pack;
    std::string err;
    ASSERT_TRUE(pack.Open(engine, dir.string(), &err)) << err;
    SceneObject* level = pack.LoadTemplate("levels/map.tmj");
    log::SetConsole(true);
    ASSERT_NE(level, nullptr);
    for (auto& p : pack.Problems())
      if (p.level == content::Problem::Level::Error) ADD_FAILURE() << p.Text();
    const std::string summary = ColliderSummary(*level);
    EXPECT_FALSE(summary.empty());
    if (reference.empty()) {
      reference = summary;
    } else {
      EXPECT_EQ(summary, reference);
    }
    fs::remove_all(dir);
  }
}

// A level in a theme's place says so twice, and both must agree: its tileset is the theme's
// .tsj and one object of class Level/Theme/<Name> brings the theme's sky and music. A level
// on the plain tileset carries no theme object.
TEST(ThemeTilesets, EveryLevelsTilesAndThemeObjectAgree) {
  namespace fs = std::filesystem;
  const fs::path levels = fs::path(BP_CONTENT_DIR) / "levels";
  int themed = 0;
  for (const auto& entry : fs::directory_iterator(levels)) {
    if (entry.path().extension() != ".tmj") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(map.is_discarded());
    std::vector<std::string> themes;
    for (const auto& layer : map.value("layers", nlohmann::json::array()))
      for (const auto& o : layer.value("objects", nlohmann::json::array())) {
        const std::string cls = o.value("type", "");
        if (cls.rfind("Level/Theme/", 0) == 0) themes.push_back(cls.substr(12));
      }
    std::string tileset;
    for (const auto& t : map.value("tilesets", nlohmann::json::array()))
      if (t.value("firstgid", 0) == 1) tileset = t.value("source", "");
    if (tileset == "tiles.tsj") {
      EXPECT_TRUE(themes.empty());
      continue;
    }
    ASSERT_EQ(themes.size(), 1u) << "tileset " << tileset;
    std::string name = themes[0];
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(tileset, name + ".tsj");
    ++themed;
  }
  EXPECT_GE(themed, 2);  // levels 1 and 2 at least
}

}  // namespace
}  // namespace engine::testing
