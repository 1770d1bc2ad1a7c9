// Every committed content source must still parse, so that `content-assets` can rebuild the
// generated sprites, sounds and music.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/text.h"
#include "music/score.h"
#include "pixelart/sheet.h"
#include "pixelart/source.h"
#include "sfx/synth.h"

namespace {

// With the error code passed in, a directory that cannot be opened gives an empty list and not an
// exception. The order of the paths is whatever the file system returns.
std::vector<std::string> Files(const std::string& dir, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.path().extension() == ext) out.push_back(e.path().string());
  }
  return out;
}

TEST(ContentSources, AllParse) {
  const std::string root = BP_CONTENT_DIR;
  for (const std::string& f : Files(root + "/art", ".pix")) {
    SCOPED_TRACE(f);
    // Art is also laid out as a sheet, which goes one step beyond parsing. EXPECT lets the loop go
    // on, so one run reports each broken file.
    EXPECT_NO_THROW({
      auto src = bp::pixelart::LoadSource(f);
      bp::pixelart::BuildSheet(src);
    });
  }
  for (const std::string& f : Files(root + "/sounds/src", ".sfx")) {
    SCOPED_TRACE(f);
    EXPECT_NO_THROW(bp::audio::ParseSfx(bp::tools::ReadFileOrThrow(f), f));
  }
  // Scores are looked for in both directories, since a sound effect may be written as a score too.
  for (const std::string& dir : {root + "/music/src", root + "/sounds/src"}) {
    for (const std::string& f : Files(dir, ".score")) {
      SCOPED_TRACE(f);
      EXPECT_NO_THROW(bp::music::ParseScore(bp::tools::ReadFileOrThrow(f), f));
    }
  }
}

}  // namespace
