#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bp_prefs_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(PrefsTest, ValuesSurviveReopenAndDefaultsApplyToMissingKeys) {
  Prefs p;
  p.Open(path);
  EXPECT_EQ(p.GetInt("Coins", 200), 200);
  p.SetInt("Coins", 150);
  p.SetInt("Lives", -1);
  ASSERT_TRUE(p.Flush());
  Prefs q;
  q.Open(path);
  EXPECT_EQ(q.GetInt("Coins", 200), 150);
  EXPECT_EQ(q.GetInt("Lives", 10), -1);
  q.DeleteAll();
  q.Flush();
  Prefs r;
  r.Open(path);
  EXPECT_FALSE(r.HasKey("Coins"));
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
  const char* damaged[] = {"{\"Coins\": 5", "[1, 2]", "{\"Coins\": \"lots\"}",
                           "{\"Coins\": 99999999999}", "\x01\x02garbage"};
  for (const char* content : damaged) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(path) << content; }
    LogCapture log;
    Prefs p;
    p.Open(path);
    EXPECT_EQ(p.GetInt("Coins", 200), 200) << content;
    EXPECT_TRUE(log.Contains("is damaged")) << content;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("prefs.json.damaged-") == 0) ++aside;
    EXPECT_EQ(aside, 1) << content;
    p.SetInt("Coins", 1);
    EXPECT_TRUE(p.Flush());
  }
}

TEST_F(PrefsTest, EngineWritesAtTheEndOfTheFrameThatChangedAValue) {
  {
    Engine engine({dir.string(), true});
    engine.Preferences().SetInt("LevelReached", 3);
    EXPECT_FALSE(fs::exists(path));
    engine.Frame(1 / 60.0);
    EXPECT_TRUE(fs::exists(path));
    Prefs check;
    check.Open(path);
    EXPECT_EQ(check.GetInt("LevelReached"), 3);
  }
}

TEST_F(PrefsTest, WritesCountsOnlyTheFlushesThatReachedTheFile) {
  Prefs p;
  p.Open(path);
  EXPECT_EQ(p.Writes(), 0);
  EXPECT_TRUE(p.Flush());  // nothing changed: nothing written
  EXPECT_EQ(p.Writes(), 0);
  p.SetInt("Coins", 3);
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(p.Writes(), 1);
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(p.Writes(), 1);
  // A folder that cannot be written to: the failed write is not counted.
  Prefs blocked;
  { std::ofstream(dir / "file") << "x"; }
  blocked.Open((dir / "file" / "prefs.json").string());
  blocked.SetInt("Coins", 4);
  LogCapture log;
  EXPECT_FALSE(blocked.Flush());
  EXPECT_EQ(blocked.Writes(), 0);
}

TEST_F(PrefsTest, AWriterKilledMidWriteLeavesOldOrNewValuesNeverABrokenFile) {
  for (int round = 0; round < 12; ++round) {
    {
      Prefs seed;
      seed.Open(path);
      for (int k = 0; k < 200; ++k) seed.SetInt("key" + std::to_string(k), 0);
      ASSERT_TRUE(seed.Flush());
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      log::SetConsole(false);
      Prefs p;
      p.Open(path);
      for (int i = 1;; ++i) {
        for (int k = 0; k < 200; ++k) p.SetInt("key" + std::to_string(k), i);
        p.Flush();
      }
    }
    ::usleep(2000 + round * 1500);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    Prefs after;
    after.Open(path);
    EXPECT_FALSE(log.Contains("is damaged")) << "round " << round;
    int first = after.GetInt("key0", -1);
    ASSERT_GE(first, 0);
    for (int k = 0; k < 200; ++k)
      ASSERT_EQ(after.GetInt("key" + std::to_string(k), -1), first) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
