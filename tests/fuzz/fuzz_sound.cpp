// Sounds (sounds/NAME.wav): the header and length the loader reads.
#include "engine/audio/audio.h"
#include "engine/content/content_pack.h"
#include "fuzz_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WritePackFile("sounds/fuzz.wav", data, size);
  fuzz::WithPack([](engine::Engine&, engine::ContentPack& pack) {
    pack.Load<engine::AudioClip>("sounds/fuzz");
  });
  return 0;
}
