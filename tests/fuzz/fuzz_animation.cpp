// Animation controllers (animations/NAME.json), over the shipped sprite sheets.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("animations/fuzz.json", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    pack.LoadAsset("AnimationController", "animations/fuzz");
  });
  return 0;
}
