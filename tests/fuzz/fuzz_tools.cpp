// The content tools' sources: pixel art (.pix, built into a sheet and its JSON), sound effect
// parameters (.sfx) and music scores (.score). A bad source throws, and the tools print the
// message and exit 1; a crash, a hang or a sanitizer report is a fault. One program per
// format, chosen at build time (BP_FUZZ_FORMAT).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "music/score.h"
#include "pixelart/sheet.h"
#include "pixelart/source.h"
#include "sfx/synth.h"

namespace {
#if BP_FUZZ_FORMAT == 1
std::string Palette() {
  static const std::string text = [] {
    std::ifstream in(std::string(BP_CONTENT_DIR) + "/art/palette.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}
#endif
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
#if BP_FUZZ_FORMAT == 1
    bp::tools::FileReader reader = [](const std::string& path) -> std::string {
      if (path.size() >= 11 && path.compare(path.size() - 11, 11, "palette.txt") == 0)
        return Palette();
      throw bp::tools::SourceError(path, 0, "no such file");
    };
    const bp::pixelart::Source src = bp::pixelart::ParseSource(text, "fuzz.pix", reader);
    const bp::pixelart::Sheet sheet = bp::pixelart::BuildSheet(src);
    bp::pixelart::BuildJson(src, sheet, "fuzz.png");
#elif BP_FUZZ_FORMAT == 2
    bp::audio::ParseSfx(text, "fuzz.sfx");
#else
    bp::music::ParseScore(text, "fuzz.score");
#endif
  } catch (const std::exception&) {
    // The tools report these (SourceError with file and line, bad values) and exit 1.
  }
  return 0;
}
