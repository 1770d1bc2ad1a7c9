/*
 * Checks that preferences kept in a JSON file survive reopening, damaged content, failing writes
 * and a writer killed midway. Open reads the file, setters change values in memory, and Flush
 * writes only if something changed and returns whether the store is saved. A second Prefs opened
 * on the same path acts as an independent reader of what really reached the disk. Save failures
 * are provoked by putting a plain file where the store needs a folder, and LogCapture lets tests
 * require a message or its absence.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test name, so test processes running side by side
// do not share files. It is wiped first in case an earlier run with the same id left something
// behind.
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
  // The stored -1 differs from the default of 10, so a negative value is not mistaken for a
  // missing key.
  EXPECT_EQ(q.GetInt("Lives", 10), -1);
  q.DeleteAll();
  q.Flush();
  Prefs r;
  r.Open(path);
  EXPECT_FALSE(r.HasKey("Coins"));
}

TEST_F(PrefsTest, DamagedFilesAreMovedAsideAndDefaultsUsed) {
  // One sample per kind of damage: a cut-off object, valid JSON whose root is not an object, a
  // text value, a number beyond the 32-bit integer range, and bytes that are not JSON.
  const char* damaged[] = {"{\"Coins\": 5", "[1, 2]", "{\"Coins\": \"lots\"}",
                           "{\"Coins\": 99999999999}", "\x01\x02garbage"};
  for (const char* content : damaged) {
    // Each sample starts in an empty folder, so exactly one file moved aside can be expected.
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
    // After the damaged file is moved away, the same store must still accept and save values.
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
    // The file is read while the engine is still alive, so the value must come from the end of the
    // frame and not from shutdown.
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
  // The path runs through a regular file, so no folder can exist there.
  blocked.Open((dir / "file" / "prefs.json").string());
  blocked.SetInt("Coins", 4);
  LogCapture log;
  EXPECT_FALSE(blocked.Flush());
  EXPECT_EQ(blocked.Writes(), 0);
}

TEST_F(PrefsTest, AWriterKilledMidWriteLeavesOldOrNewValuesNeverABrokenFile) {
  // The kill comes after 2 ms in the first round and 18.5 ms in the last, in steps of 1.5 ms, to
  // hit different points of a save.
  for (int round = 0; round < 12; ++round) {
    {
      Prefs seed;
      seed.Open(path);
      for (int k = 0; k < 200; ++k) seed.SetInt("key" + std::to_string(k), 0);
      ASSERT_TRUE(seed.Flush());
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and so never returns into the test framework.
    if (child == 0) {
      log::SetConsole(false);
      Prefs p;
      p.Open(path);
      for (int i = 1;; ++i) {
        // All 200 keys get the same number before each flush, so a complete file holds one value
        // throughout, and a mix would reveal a partial save.
        for (int k = 0; k < 200; ++k) p.SetInt("key" + std::to_string(k), i);
        p.Flush();
      }
    }
    ::usleep(2000 + round * 1500);
    ::kill(child, SIGKILL);
    // Waiting for the child to end guarantees that nothing writes to the file while it is checked.
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    Prefs after;
    after.Open(path);
    EXPECT_FALSE(log.Contains("is damaged")) << "round " << round;
    // The writers store only 0 and above, so -1 means the key is missing. Comparing each key with
    // the first then finds both gaps and mixed values.
    int first = after.GetInt("key0", -1);
    ASSERT_GE(first, 0);
    for (int k = 0; k < 200; ++k)
      ASSERT_EQ(after.GetInt("key" + std::to_string(k), -1), first) << "round " << round;
  }
}

// Each comparison adds 0 or 1. Other levels are left out, so the later message about recovery does
// not raise the count.
int ErrorLines(const LogCapture& log) {
  int n = 0;
  for (const auto& l : log.Lines()) n += l.level == LogLevel::Error;
  return n;
}

TEST_F(PrefsTest, AFailingSaveBacksOffIsReportedOnceAndSavesWhenTheDiskIsBack) {
  // The store's folder is a file at first, so every save fails (even for root).
  const fs::path blocked = dir / "data";
  { std::ofstream(blocked) << "not a folder"; }
  const std::string where = (blocked / "prefs.json").string();
  // The store reads this variable through its clock, so the test moves time by changing it. It is
  // declared before the store because closing the store may still use it.
  double now = 100;
  LogCapture log;
  {
    Prefs p;
    p.SetClock([&] { return now; });
    p.Open(where);
    p.SetInt("Coins", 7);
    // The wait doubles after each failure: 1, 2, 4, then 8 seconds, which puts the next attempt at
    // 15. Flush also returns false on frames that only wait.
    for (int frame = 0; frame < 600; ++frame, now += 1 / 60.0) EXPECT_FALSE(p.Flush());
    // Ten seconds of frames: attempts at 0, 1, 3 and 7 seconds, one error line.
    EXPECT_EQ(p.Failures(), 4);
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(log.Contains("Could not save preferences to " + where)) << where;
    fs::remove(blocked);
    fs::create_directories(blocked);
    now += 4.9;  // still waiting for the attempt at 15 s
    EXPECT_FALSE(p.Flush());
    // 10 + 4.9 + 0.2 is 15.1 seconds, just past the due attempt. Success also sets the failure
    // count back to zero.
    now += 0.2;
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(p.Failures(), 0);
    EXPECT_TRUE(log.Contains("again after 4 failed attempts"));
  }
  Prefs check;
  check.Open(where);
  EXPECT_EQ(check.GetInt("Coins"), 7);
  EXPECT_EQ(ErrorLines(log), 1);
}

TEST_F(PrefsTest, ClosingMakesALastAttemptWhateverTheBackOff) {
  const fs::path blocked = dir / "data";
  { std::ofstream(blocked) << "x"; }
  const std::string where = (blocked / "prefs.json").string();
  {
    Prefs p;
    // Time stands still, so the back-off can never run out and only closing the store can cause
    // another attempt.
    p.SetClock([] { return 0.0; });
    p.Open(where);
    p.SetInt("LevelReached", 4);
    EXPECT_FALSE(p.Flush());
    // Only the blocking file is removed; the last attempt has to create the folder itself.
    fs::remove(blocked);
    EXPECT_FALSE(p.Flush());  // backing off
  }
  Prefs check;
  check.Open(where);
  EXPECT_EQ(check.GetInt("LevelReached"), 4);
}

TEST_F(PrefsTest, DamagedCopiesNeverOverwriteEachOther) {
  const char* damaged[] = {"{\"Coins\": 5", "[1, 2]", "garbage"};
  // The folder is not emptied between rounds, and the rounds follow each other quickly, so the
  // names of the copies must differ even within a short time.
  for (const char* content : damaged) {
    { std::ofstream(path) << content; }
    log::SetConsole(false);
    Prefs p;
    p.Open(path);
    log::SetConsole(true);
  }
  // Contents are compared instead of names: a copy that was overwritten would leave its text out
  // of the set.
  std::set<std::string> kept;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.json.damaged-") == 0) {
      std::ifstream f(e.path());
      std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      kept.insert(text);
    }
  EXPECT_EQ(kept, (std::set<std::string>{"{\"Coins\": 5", "[1, 2]", "garbage"}));
}

TEST_F(PrefsTest, ATemporaryFileLeftByAKilledSaveIsRemovedOnOpen) {
  {
    Prefs p;
    p.Open(path);
    p.SetInt("Coins", 3);
    ASSERT_TRUE(p.Flush());
  }
  { std::ofstream(path + ".tmp") << "{\"Coins\": 9"; }
  // The leftover must be dropped, not adopted: the reader gets 3 from the finished file, not 9
  // from the partial one.
  Prefs q;
  q.Open(path);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(q.GetInt("Coins"), 3);
}

}  // namespace
}  // namespace engine
