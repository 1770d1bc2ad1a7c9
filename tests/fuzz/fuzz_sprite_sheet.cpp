// Sprite sheets (.json frame data over a shipped PNG, or any the input names).
#include "engine/content/content_pack.h"
#include "engine/content/sprite_sheet.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("sprites/fuzz.json", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    if (auto sheet = pack.Load<engine::SpriteSheet>("sprites/fuzz"))
      for (size_t i = 0; i < sheet->frames.size() && i < 4; ++i)
        pack.Load<engine::Sprite>("sprites/fuzz#" + sheet->frames[i]->name);
  });
  return 0;
}
