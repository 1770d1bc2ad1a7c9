// Scene files (scenes/NAME.json), built as the game builds a scene, creation hooks and all.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("scenes/Fuzz.json", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) { pack.LoadScene("Fuzz"); });
  return 0;
}
