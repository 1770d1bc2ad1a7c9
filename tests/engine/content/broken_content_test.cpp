// Broken content: each case gives its clear error (file, place, what) and nothing crashes.
#include "pack_fixture.h"

namespace engine::testing {
namespace {

// TILES is a placeholder that Tileset() fills in; until then this isn't valid JSON. The image
// holds two 16x16 tiles, and the 32x16 tiles.png that the tests write has to agree with these
// sizes.
const char* kTiles = R"({"type":"tileset","name":"t","image":"tiles.png","imagewidth":32,
  "imageheight":16,"columns":2,"tilecount":2,"tilewidth":16,"tileheight":16,"tiles":[TILES]})";

// Builds a map of 2x1 cells with one tile layer. `data` is pasted in raw after "data":, so a case
// may pass more keys along with the value, as ZstdData does with its encoding and compression.
// `extraLayer` follows the first layer and must bring its own leading comma. With firstgid 1 and
// two tiles the good gids are 1 and 2, so the 7 in GidBeyondEveryTileset lies past them, and [1]
// is one short of the two cells.
std::string Map(const std::string& data, const std::string& extraLayer = "") {
  return R"({"type":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":16,
    "tileheight":16,"infinite":false,"tilesets":[{"firstgid":1,"source":"tiles.tsj"}],
    "layers":[{"type":"tilelayer","name":"G","width":2,"height":1,"data":)" +
         data + "}" + extraLayer + "]}";
}

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits only.
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // written before opening
  // The letter picks the loader and the text after the colon is its path. A plain template name
  // such as "A" stands for templates/A.json, while a map is named by its file path in the pack. A
  // sprite path gives the sheet, then # and the frame.
  const char* load;      // "T:path" template, "S:path" sprite, "A:path" controller
  // Where it holds the file and the JSON pointer as well as the message, the case also pins down
  // the place that is reported.
  const char* expected;  // part of one problem text
};

// WithParamInterface adds the parameter to PackTest, which stays an ordinary fixture, so the
// TEST_F at the end can use it directly.
class BrokenContent : public PackTest, public ::testing::WithParamInterface<Case> {};

TEST_P(BrokenContent, GivesItsClearError) {
  const Case& c = GetParam();
  // Both images are there for every case, so a case that isn't about images fails only for its own
  // reason. They are written before the case's files, so a case could replace them.
  WritePng("levels/tiles.png", 32, 16);
  WritePng("sprites/s.png", 16, 16);
  for (auto& [file, text] : c.files) Write(file, text);
  // Opening must succeed even with the broken file in the pack: the error is expected from the
  // load below, reported as a problem, and not as a refusal to open.
  ASSERT_TRUE(Open()) << openError;
  std::string what = c.load;
  // Skips the letter and the colon.
  std::string path = what.substr(2);
  // The results of the loads are dropped on purpose. Some broken files still give a usable object,
  // others give none; what each case promises is the message. A row whose letter is none of these
  // three loads nothing, and then fails on the missing problem.
  if (what[0] == 'T')
    pack->LoadTemplate(path);
  else if (what[0] == 'S')
    pack->Load<Sprite>(path);
  else if (what[0] == 'A')
    pack->LoadAsset("AnimationController", path);
  // One matching problem is enough, and others may stand beside it. TiledValuesOfTheWrongType has
  // many bad values in one map but names only the firstgid error.
  EXPECT_TRUE(HasProblem(c.expected)) << "expected: " << c.expected << "\ngot:\n" << Problems();
}

// Fills the placeholder in a copy of kTiles. An empty string leaves "tiles":[], a valid tileset
// with no shapes. The search is case-sensitive, so the lower-case "tiles" keys before it aren't
// hit, and 5 is the length of the placeholder.
std::string Tileset(const std::string& tiles) {
  std::string s = kTiles;
  return s.replace(s.find("TILES"), 5, tiles);
}

// Five points, all with y = 0, so the polygon has no area and no collider can be made from it.
const std::string kPoly9 = R"({"id":0,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,"polygon":[
  {"x":0,"y":0},{"x":4,"y":0},{"x":8,"y":0},{"x":12,"y":0},{"x":16,"y":0}]}]}})";

// An object holding `depth` levels of children, the innermost being `inner`.
std::string NestedChildren(int depth, const std::string& inner) {
  // Built with loops, so a depth of 20000 costs no call stack here. Each level opens an object and
  // a list, two levels of JSON, so 65 nested objects in one file would pass the parser's limit of
  // 128 first. That is why the case for the limit of 64 objects uses two files: 40 levels in A,
  // then B in the innermost place. Each file parses, and the error comes 24 children down in B, as
  // 40 + 24 = 64.
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name":"N","children":[)";
  s += inner;
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

// Templates T0..T10, each holding six copies of the next: 6^10 objects from under 2 KB.
std::vector<std::pair<std::string, std::string>> TemplateFan() {
  // The chain is only 11 objects deep, well inside the depth limit, so only a limit on the total
  // can stop it. The levels from T0 to T6 already add up to 1 + 6 + 36 + ... + 46656 = 55987
  // objects, past the 50000 allowed.
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < 10; ++i) {
    std::string kids;
    // The comma goes before every copy but the first, since JSON allows none after the last.
    for (int k = 0; k < 6; ++k) kids += std::string(k ? "," : "") + R"({"template":"T)" +
                                        std::to_string(i + 1) + R"("})";
    files.push_back({"templates/T" + std::to_string(i) + ".json",
                     R"({"object":{"name":"T","children":[)" + kids + "]}}"});
  }
  // Ends the chain: T9 names T10, which has no children.
  files.push_back({"templates/T10.json", R"({"object":{"name":"Leaf"}})"});
  return files;
}

// The map's own list of layers is opened first and closed last. Each group between them opens an
// object and a list, so 20000 groups go far past the parser's 128 levels, and the case only
// expects an error with its line and column.
std::string DeepGroupLayers(int depth) {
  std::string s = R"({"type":"map","width":2,"height":1,"tilewidth":16,"tileheight":16,"layers":[)";
  for (int i = 0; i < depth; ++i) s += R"({"type":"group","name":"g","layers":[)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

// Columns in the expected texts are counted from the input, so editing a JSON string moves them.
// In DeeplyNestedValue the text before the brackets is 18 characters and opens 2 levels; 126
// brackets reach 128, and the next one stands at column 18 + 127 = 145. In TruncatedJson the text
// has 40 characters, so the error is at 41, just past its end. 1e300 still fits a double but not a
// float, and the 16 pixel frame at x = 8 ends at 24 in an image 16 wide.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        Case{"DeeplyNestedValue",
             {{"templates/A.json", R"({"object":{"name":)" + std::string(300000, '[')}},
             "T:A",
             "templates/A.json: line 1, column 145: invalid JSON: lists and objects nested more "
             "than 128 deep"},
        Case{"SceneObjectsNestedDeep",
             {{"templates/A.json", R"({"object":)" + NestedChildren(20000, "{}") + "}"}},
             "T:A",
             "nested more than 128 deep"},
        Case{"TiledGroupsNestedDeep",
             {{"levels/m.tmj", DeepGroupLayers(20000)}},
             "T:levels/m.tmj",
             "levels/m.tmj: line 1, column"},
        Case{"ObjectsNestedDeepThroughTemplates",
             {{"templates/B.json", R"({"object":)" + NestedChildren(40, "{}") + "}"},
              {"templates/A.json",
               R"({"object":)" + NestedChildren(40, R"({"template":"B"})") + "}"}},
             "T:A",
             "templates/B.json: /object/children/0/children/0/children/0/children/0/children/0/"
             "children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
             "children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
             "children/0/children/0/children/0/children/0/children/0: objects nested more than "
             "64 deep; the ""rest is not built"},
        Case{"TemplatesThatMultiply",
             TemplateFan(),
             "T:T0",
             "one build makes more than 50000 objects (every template copy counts); the rest is "
             "not built"},
        Case{"TruncatedJson",
             {{"templates/A.json", R"({"type":"template","object":{"name":"A",)"}},
             "T:A",
             "templates/A.json: line 1, column 41: invalid JSON"},
        Case{"WrongFieldType",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"hp":"three"}}]}})"}},
             "T:A",
             "templates/A.json: /object/components/0/fields/hp: expected an integer, found a "
             "string"},
        Case{"IntegerOutOfRange",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"hp":1e30}}]}})"}},
             "T:A",
             "/object/components/0/fields/hp: expected an integer"},
        Case{"NumberOutOfRange",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"speed":1e300}}]}})"}},
             "T:A",
             "/object/components/0/fields/speed: number out of range"},
        Case{"UnknownField",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"hpp":3}}]}})"}},
             "T:A",
             "unknown field \"hpp\" of Probe (did you mean \"hp\"?)"},
        Case{
            "UnknownKind",
            {{"templates/A.json", R"({"object":{"components":[{"kind":"Prob"}]}})"}},
            "T:A",
            "/object/components/0/kind: unknown component kind \"Prob\" (did you mean \"Probe\"?)"},
        Case{"UnknownTemplate",
             {{"templates/Door.json", R"({"object":{"name":"Door"}})"},
              {"templates/A.json", R"({"object":{"children":[{"template":"Dooor"}]}})"}},
             "T:A",
             "templates/A.json: /object/children/0/template: unknown template \"Dooor\" (did you "
             "mean "
             "\"Door\"?)"},
        Case{"UnknownLayerName",
             {{"templates/A.json", R"({"object":{"layer":"Enemyy"}})"}},
             "T:A",
             "/object/layer: unknown layer \"Enemyy\" (did you mean \"Enemy\"?)"},
        Case{"UnknownTag",
             {{"templates/A.json", R"({"object":{"tag":"Watr"}})"}},
             "T:A",
             "unknown tag \"Watr\" (did you mean \"Water\"?)"},
        Case{"BrokenObjectPath",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"target":"A/Nope"}}]}})"}},
             "T:A",
             "/object/components/0/fields/target: no object at path \"A/Nope\""},
        Case{"DotDotResourcePath",
             {{"templates/A.json",
               R"({"object":{"components":[{"kind":"Probe","fields":{"sprite":"../s#0"}}]}})"}},
             "T:A",
             "resource path \"../s\": \"..\" would leave the content pack"},
        Case{"AbsoluteTemplatePath",
             {{"templates/A.json", R"({"object":{"children":[{"template":"/etc/passwd"}]}})"}},
             "T:A",
             "absolute paths are refused"},
        Case{"MissingImage",
             {{"sprites/t.json", R"({"frames":[{"filename":"a","frame":{"x":0,"y":0,"w":4,"h":4}}],
                                     "meta":{"image":"gone.png"}})"}},
             "S:sprites/t#a",
             "sprites/t.json: /meta/image: missing image sprites/gone.png"},
        Case{
            "FrameOutsideTheImage",
            {{"sprites/s.json", R"({"frames":[{"filename":"a","frame":{"x":8,"y":0,"w":16,"h":16}}],
                                     "meta":{"image":"s.png"}})"}},
            "S:sprites/s#a",
            "lies outside the 16x16 image"},
        Case{"NinePointsOnALine",
             {{"levels/tiles.tsj", Tileset(kPoly9)}, {"levels/m.tmj", Map("[1,1]")}},
             "T:levels/m.tmj",
             "levels/tiles.tsj: /tiles/0/objectgroup/objects/0: tile 0:"},
        Case{"GidBeyondEveryTileset",
             {{"levels/tiles.tsj", Tileset("")}, {"levels/m.tmj", Map("[1,7]")}},
             "T:levels/m.tmj",
             "levels/m.tmj: /layers/0/data/1: gid 7 at column 1, row 0 is beyond every tileset "
             "(last "
             "gid 2)"},
        Case{"WrongDataLength",
             {{"levels/tiles.tsj", Tileset("")}, {"levels/m.tmj", Map("[1]")}},
             "T:levels/m.tmj",
             "\"data\" has 1 gids, the layer needs 2"},
        Case{"ZstdData",
             {{"levels/tiles.tsj", Tileset("")},
              {"levels/m.tmj", Map(R"("KLUv", "encoding":"base64","compression":"zstd")")}},
             "T:levels/m.tmj",
             "unsupported compression \"zstd\""},
        Case{"InfiniteMap",
             {{"levels/tiles.tsj", Tileset("")},
              {"levels/m.tmj", R"({"type":"map","infinite":true,"width":2,"height":1,
                                   "tilewidth":16,"tileheight":16,"layers":[]})"}},
             "T:levels/m.tmj",
             "infinite maps are not supported"},
        Case{"TsxTileset",
             {{"levels/m.tmj", std::string(R"({"type":"map","width":2,"height":1,"tilewidth":16,
               "tileheight":16,"tilesets":[{"firstgid":1,"source":"tiles.tsx"}],"layers":[]})")}},
             "T:levels/m.tmj",
             "tileset levels/tiles.tsx must be saved as JSON (.tsj)"},
        Case{"TiledObjectWithTextCoordinates",
             {{"levels/tiles.tsj", Tileset("")},
              {"levels/m.tmj", Map("[1,1]", R"(,{"type":"objectgroup","name":"O","objects":[
                {"id":1,"name":"P","type":"","x":"left","y":0}]})")}},
             "T:levels/m.tmj",
             "levels/m.tmj: /layers/1/objects/0/x: expected a number of pixels for \"x\", found a "
             "string"},
        Case{"TiledValuesOfTheWrongType",
             {{"levels/tiles.tsj", Tileset("")},
              {"levels/m.tmj", std::string(R"({"type":"map","width":2,"height":1,"tilewidth":16,
               "tileheight":16,"infinite":"no","orientation":7,"tilesets":[{"firstgid":"1",
               "source":"tiles.tsj"}],"layers":[{"type":"tilelayer","name":"G","width":2,
               "height":1,"opacity":"half","offsetx":"x","visible":"yes","data":[1,1]}]})")}},
             "T:levels/m.tmj",
             "levels/m.tmj: /tilesets/0/firstgid: expected a positive \"firstgid\""},
        Case{"ControllerUnknownState",
             {{"animations/a.json", R"({"states":[{"name":"Idle"}],"transitions":[{"to":"Idel",
               "exitTime":1}]})"}},
             "A:animations/a",
             "animations/a.json: /transitions/0/to: unknown state \"Idel\" (did you mean "
             "\"Idle\"?)"},
        Case{"ControllerUnknownParameter",
             {{"animations/a.json", R"({"parameters":[{"name":"speed","type":"float"}],
               "states":[{"name":"Idle"},{"name":"Run"}],
               "transitions":[{"to":"Run","conditions":[{"param":"sped","op":"Greater"}]}]})"}},
             "A:animations/a",
             "unknown parameter \"sped\" (did you mean \"speed\"?)"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Unlike the table, this checks what is left after the problem: a bad shape costs its own collider
// and not the whole map.
TEST_F(PackTest, CollinearPolygonIsRejectedAndTheMapStillLoads) {
  WritePng("levels/tiles.png", 32, 16);
  // Three points on the diagonal x = y: no two are the same, yet the area is 0.
  Write("levels/tiles.tsj", Tileset(R"({"id":0,"objectgroup":{"objects":[{"id":1,"x":0,"y":0,
    "polygon":[{"x":0,"y":0},{"x":8,"y":8},{"x":16,"y":16}]}]}})"));
  // Both cells hold a good gid, and gid 1 is tile 0, the one with the bad shape, so the map really
  // uses it.
  Write("levels/m.tmj", Map("[1,2]"));
  ASSERT_TRUE(Open());
  SceneObject* m = pack->LoadTemplate("levels/m.tmj");
  // Asserted, because the checks below call through `m`.
  ASSERT_NE(m, nullptr) << Problems();
  EXPECT_TRUE(HasProblem("levels/tiles.tsj: /tiles/0/objectgroup/objects/0: tile 0:"))
      << Problems();
  EXPECT_TRUE(m->GetComponentsInChildren<PolygonCollider>(true).empty());
  // One tile layer gives one renderer, so the tiles are still there to be drawn without the
  // collider.
  EXPECT_EQ(m->GetComponentsInChildren<TilemapRenderer>(true).size(), 1u);
}

}  // namespace
}  // namespace engine::testing
