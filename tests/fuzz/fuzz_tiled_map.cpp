// Tiled maps (.tmj), with the shipped tilesets and templates to refer to.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("levels/fuzz.tmj", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    pack.LoadTemplate("levels/fuzz.tmj");
  });
  return 0;
}
