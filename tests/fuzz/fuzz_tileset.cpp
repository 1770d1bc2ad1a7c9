// Tiled tilesets (.tsj): used by a small map that places each of its first tiles, flipped too.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

namespace {
const char* kMap = R"({"type":"map","orientation":"orthogonal","width":4,"height":2,
  "tilewidth":16,"tileheight":16,"infinite":false,
  "tilesets":[{"firstgid":1,"source":"fuzz.tsj"}],
  "layers":[{"type":"tilelayer","name":"G","width":4,"height":2,
             "data":[1,2,3,4,2147483653,1073741830,536870919,8]}]})";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::WritePackFile("levels/fuzz_tiles.tmj", kMap), true);
  (void)once;
  fuzz::WritePackFile("levels/fuzz.tsj", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    pack.LoadTemplate("levels/fuzz_tiles.tmj");
  });
  return 0;
}
