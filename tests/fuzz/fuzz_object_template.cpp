// Tiled object templates (.tj): merged into the objects of a small map that use one, with and
// without overriding properties.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

namespace {
const char* kMap = R"({"type":"map","orientation":"orthogonal","width":4,"height":2,
  "tilewidth":16,"tileheight":16,"infinite":false,
  "tilesets":[{"firstgid":1,"source":"tiles.tsj"}],
  "layers":[{"type":"objectgroup","name":"O","objects":[
    {"id":1,"template":"fuzz.tj","x":8,"y":8},
    {"id":2,"template":"fuzz.tj","x":24,"y":8,"name":"B","properties":[
      {"name":"tag","type":"string","value":"Player"},
      {"name":"target","type":"object","value":1}]}]}]})";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::WritePackFile("levels/fuzz_objects.tmj", kMap), true);
  (void)once;
  fuzz::WritePackFile("levels/fuzz.tj", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    pack.LoadTemplate("levels/fuzz_objects.tmj");
  });
  return 0;
}
