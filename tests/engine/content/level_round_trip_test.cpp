// The shipped levels are kept exactly as the map editor writes them: opening one in the editor
// and saving it again changes no byte, so a designer's save never shows up as a noisy diff.
// Runs where the editor's command line is installed; skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool EditorInstalled() {
  return std::system("command -v tiled >/dev/null 2>&1") == 0;
}

TEST(LevelRoundTrip, EveryShippedLevelIsSavedAsTheEditorSavesIt) {
  if (!EditorInstalled()) GTEST_SKIP() << "the map editor (tiled) is not installed";
  const fs::path levels = fs::path(BP_CONTENT_DIR) / "levels";
  // A copy of the folder, so that the tile sets resolve as they do beside the originals.
  const fs::path work = fs::path(::testing::TempDir()) / "bp-level-round-trip";
  fs::remove_all(work);
  fs::create_directories(work);
  int maps = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(levels))
    if (e.is_regular_file()) fs::copy_file(e.path(), work / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(levels)) {
    if (e.path().extension() != ".tmj") continue;
    ++maps;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    const fs::path out = work / ("saved_" + name);
    const std::string cmd = "cd '" + work.string() +
                            "' && QT_QPA_PLATFORM=offscreen tiled --export-map json '" + name +
                            "' '" + out.filename().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(Slurp(out) == Slurp(e.path())) << "saving " << name << " in the editor changes it";
  }
  EXPECT_GT(maps, 0);
  fs::remove_all(work);
}

}  // namespace
