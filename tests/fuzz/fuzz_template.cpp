// Template files (templates/NAME.json): loaded, then copied as the game copies a template.
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("templates/Fuzz.json", data, size);
  fuzz::WithPack([](engine::Engine& e, engine::ContentPack& pack) {
    if (engine::SceneObject* t = pack.LoadTemplate("Fuzz")) e.Instantiate(*t);
  });
  return 0;
}
