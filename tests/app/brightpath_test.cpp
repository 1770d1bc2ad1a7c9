// The `brightpath` executable run as a user or a script would: help, errors, headless runs,
// screenshots, the determinism of replays and a replay against its committed golden dump.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;  // stdout and stderr
};

Result RunCommand(const std::string& command) {
  const std::string cmd = command + " 2>&1";
  Result r;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Result RunBrightpath(const std::string& args) {
  return RunCommand(std::string(BP_BRIGHTPATH) + " " + args);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class BrightpathRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs of the suite from several build trees apart.
    dir = fs::path(::testing::TempDir()) /
          ("brightpath_" + std::to_string(::getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool HavePack() const { return fs::exists(fs::path(BP_CONTENT_DIR) / "project.json"); }
  std::string Headless(int frames) const {
    return "--headless --frames " + std::to_string(frames) + " --content " + BP_CONTENT_DIR;
  }
  fs::path dir;
};

TEST_F(BrightpathRun, HelpExitsZeroAndListsTheOptions) {
  const Result r = RunBrightpath("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--screenshot FILE[@N]"), std::string::npos);
  EXPECT_NE(r.out.find("touch-down ID X Y"), std::string::npos);
}

TEST_F(BrightpathRun, BadOptionsAndMissingFilesFailClearly) {
  Result r = RunBrightpath("--frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("unknown option \"--frobnicate\""), std::string::npos) << r.out;
  r = RunBrightpath(Headless(5) + " --input " + (dir / "nope.txt").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("no such input script"), std::string::npos) << r.out;
  r = RunBrightpath("--headless --frames 5 --content " + (dir / "no-pack").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("no content pack"), std::string::npos) << r.out;
  std::ofstream(dir / "bad.txt") << "0 press Left\n3 jump\n";
  r = RunBrightpath(Headless(5) + " --input " + (dir / "bad.txt").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("bad.txt: line 2: unknown action \"jump\""), std::string::npos) << r.out;
}

TEST_F(BrightpathRun, HeadlessRunWritesScreenshotsDumpAndLog) {
  ASSERT_TRUE(HavePack()) << "no content pack at " << BP_CONTENT_DIR;
  const fs::path shot = dir / "end.png", early = dir / "early.png", dump = dir / "state.json",
                 log = dir / "log.txt";
  const Result r =
      RunBrightpath(Headless(30) + " --data-dir " + (dir / "data").string() + " --screenshot " +
                    shot.string() + " --screenshot " + early.string() + "@4 --dump-state " +
                    dump.string() + " --dump-objects --log " + log.string());
  ASSERT_EQ(r.status, 0) << r.out;
  for (const fs::path& p : {shot, early}) {
    const std::string png = ReadFile(p);
    ASSERT_GT(png.size(), 8u) << p;
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
  const nlohmann::json d = nlohmann::json::parse(ReadFile(dump));
  EXPECT_EQ(d["frame"], 30);
  EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-9);
  EXPECT_FALSE(d["scene"].get<std::string>().empty());
  for (const char* key : {"gameState", "player", "camera", "coins", "prefs", "objects"})
    EXPECT_TRUE(d.contains(key)) << key;
  ASSERT_TRUE(d["objects"].is_array());
  ASSERT_FALSE(d["objects"].empty());
  for (const char* key : {"name", "kind", "position", "active"})
    EXPECT_TRUE(d["objects"][0].contains(key)) << key;
  // The log file exists (it may be empty for a clean pack).
  EXPECT_TRUE(fs::exists(log));
}

// Runs brightpath with writes to regular files limited to `blocks` of 512 bytes, as on a disk
// that fills up: writes past the limit fail (the signal that would end the process is ignored).
Result RunOnAFullDisk(int blocks, const std::string& args) {
  return RunCommand("ulimit -f " + std::to_string(blocks) + " && trap '' XFSZ && exec " +
                    BP_BRIGHTPATH + " " + args);
}

TEST_F(BrightpathRun, OutputsOnAFullDiskFailTheRunAndLeaveNoFileCutShort) {
  if (!HavePack()) GTEST_SKIP() << "no content pack at " << BP_CONTENT_DIR;
  std::string script;
  for (int i = 0; i < 300; ++i)  // 15 events a frame, copied into a recording
    script += std::to_string(i / 15) + (i % 2 ? " release" : " press") + " Right\n";
  std::ofstream(dir / "walk.txt") << script;
  struct Case {
    const char* name;
    const char* option;  // followed by the output file
    int blocks;
    const char* error;  // after "FILE: "
  } cases[] = {
      // The image library reports success on a short write; the check of the PNG's end sees it.
      {"shot.png", "--screenshot", 2, "the image was not written completely"},
      {"early.png", "--screenshot @5", 2, "the image was not written completely"},
      {"rec.txt", "--record", 2, "cannot write the file: File too large"},
      {"dump.json", "--dump-objects --dump-state", 2, "cannot write the file: File too large"},
      {"log.txt", "--log", 0, "cannot write the file: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir / c.name;
    std::ofstream(out) << "old";
    std::string option = c.option;
    std::string arg = out.string();
    if (size_t at = option.find(" @"); at != std::string::npos) {
      arg += option.substr(at + 1);
      option.resize(at);
    }
    // Level 1 fills a dump of a few kilobytes and logs from its first frame.
    const Result r =
        RunOnAFullDisk(c.blocks, Headless(20) + " --level 1 --input " +
                                     (dir / "walk.txt").string() + " " + option + " " + arg);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(out.string() + ": " + c.error), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(out), "old");
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
}

TEST_F(BrightpathRun, ADataDirThatIsAFileIsAClearError) {
  std::ofstream(dir / "file") << "x";
  const Result r = RunBrightpath(Headless(2) + " --data-dir " + (dir / "file").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("--data-dir " + (dir / "file").string() + ": not a folder"),
            std::string::npos)
      << r.out;
}

TEST_F(BrightpathRun, HeadlessPictureIsTheReferenceSizeOrTheShapeOfWindow) {
  ASSERT_TRUE(HavePack()) << "no content pack at " << BP_CONTENT_DIR;
  struct Case {
    const char* window;  // "" = no --window
    unsigned width, height;
  };
  for (const Case& c : {Case{"", 1280, 720}, Case{"844x390", 1558, 720}, Case{"1024x768", 960, 720},
                        Case{"1920x1080", 1280, 720}}) {
    SCOPED_TRACE(c.window);
    const fs::path shot = dir / "shot.png";
    fs::remove(shot);
    const std::string window = *c.window ? std::string(" --window ") + c.window : "";
    const Result r = RunBrightpath(Headless(2) + window + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string png = ReadFile(shot);
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](size_t at) {
      unsigned v = 0;
      for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
      return v;
    };
    EXPECT_EQ(be32(16), c.width);  // the IHDR chunk's width and height
    EXPECT_EQ(be32(20), c.height);
  }
}

TEST_F(BrightpathRun, SavedProgressIsReadFromTheDataFolderOnlyWhenOneIsGiven) {
  ASSERT_TRUE(HavePack()) << "no content pack at " << BP_CONTENT_DIR;
  fs::create_directories(dir / "saved");
  std::ofstream(dir / "saved" / "prefs.json") << "{\"Coins\": 321, \"LevelReached\": 4}";
  const fs::path dump = dir / "saved.json";
  Result r = RunBrightpath(Headless(2) + " --data-dir " + (dir / "saved").string() +
                           " --dump-state " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  nlohmann::json d = nlohmann::json::parse(ReadFile(dump));
  EXPECT_EQ(d["prefs"]["Coins"], 321);
  EXPECT_EQ(d["prefs"]["LevelReached"], 4);
  // Without a folder a headless run starts from the defaults and saves nothing.
  r = RunBrightpath(Headless(2) + " --dump-state " + dump.string());
  ASSERT_EQ(r.status, 0) << r.out;
  d = nlohmann::json::parse(ReadFile(dump));
  EXPECT_FALSE(d["prefs"].contains("Coins"));
}

TEST_F(BrightpathRun, ReplayingAScriptTwiceGivesIdenticalDumps) {
  ASSERT_TRUE(HavePack()) << "no content pack at " << BP_CONTENT_DIR;
  const fs::path script = dir / "run.txt";
  std::ofstream(script) << "# run right, jump, touch the screen\n"
                           "5 press Right\n"
                           "30 press Space\n"
                           "34 release Space\n"
                           "50 touch-down 1 0.9 0.8\n"
                           "60 touch-up 1\n"
                           "70 click 0.5 0.5\n"
                           "90 release Right\n";
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path dump = dir / ("dump" + std::to_string(i) + ".json");
    const fs::path rec = dir / ("rec" + std::to_string(i) + ".txt");
    const Result r = RunBrightpath(Headless(120) + " --seed 7 --data-dir " +
                                   (dir / ("data" + std::to_string(i))).string() + " --input " +
                                   script.string() + " --record " + rec.string() +
                                   " --dump-state " + dump.string() + " --dump-objects");
    ASSERT_EQ(r.status, 0) << r.out;
    dumps[i] = ReadFile(dump);
    // The recording of a replay is the same script again.
    EXPECT_NE(ReadFile(rec).find("90 release Right"), std::string::npos);
  }
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
}

// Every difference between two dumps as "pointer: expected vs actual" lines; numbers within 1e-4.
// Keys the golden dump does not have are new parts of the dump and do not count.
void Differences(const nlohmann::json& want, const nlohmann::json& got, const std::string& at,
                 std::string& out) {
  if (want.is_number() && got.is_number()) {
    if (std::fabs(want.get<double>() - got.get<double>()) > 1e-4)
      out += at + ": " + want.dump() + " vs " + got.dump() + "\n";
    return;
  }
  if (want.type() != got.type()) {
    out += at + ": " + want.dump() + " vs " + got.dump() + "\n";
    return;
  }
  if (want.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      if (!got.contains(it.key()))
        out += at + "/" + it.key() + ": missing\n";
      else
        Differences(*it, got[it.key()], at + "/" + it.key(), out);
    }
  } else if (want.is_array()) {
    if (want.size() != got.size()) {
      out += at + ": " + std::to_string(want.size()) + " entries vs " + std::to_string(got.size()) +
             "\n";
      return;
    }
    for (size_t i = 0; i < want.size(); ++i)
      Differences(want[i], got[i], at + "/" + std::to_string(i), out);
  } else if (want != got) {
    out += at + ": " + want.dump() + " vs " + got.dump() + "\n";
  }
}

// A scripted run over a scene of its own small pack (tests/app/data/golden_pack, which nothing
// else uses) must end in the committed dump, so that a change of update order is caught even
// when it stays deterministic. After a deliberate change, rewrite the dump in the same commit:
//   BP_UPDATE_GOLDEN=1 build/release/tests/app/app_tests --gtest_filter='*GoldenDump*'
TEST_F(BrightpathRun, ReplayOverTheGoldenSceneEndsInTheGoldenDump) {
  const fs::path data = fs::path(BP_TEST_DATA_DIR);
  const fs::path golden = data / "golden_dump.json";
  const fs::path dump = dir / "dump.json";
  const Result r = RunBrightpath(
      "--headless --frames 690 --seed 7 --content " + (data / "golden_pack").string() +
      " --input " + (data / "golden_run.txt").string() + " --data-dir " + (dir / "data").string() +
      " --dump-state " + dump.string() + " --dump-objects");
  ASSERT_EQ(r.status, 0) << r.out;
  const nlohmann::json got = nlohmann::json::parse(ReadFile(dump));
  if (std::getenv("BP_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << got.dump(2) << "\n";
    GTEST_SUCCEED() << "rewrote " << golden;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  const nlohmann::json want = nlohmann::json::parse(ReadFile(golden));
  std::string diff;
  Differences(want, got, "", diff);
  EXPECT_EQ(diff, "") << "the run no longer ends in " << golden;
  // The run really played: the hero crossed the scene and stands on the floor again.
  EXPECT_GT(got["player"]["position"][0].get<double>(), 15);
  EXPECT_EQ(got["player"]["isGrounded"], true);
}

}  // namespace

TEST_F(BrightpathRun, FramesWithoutAPictureSkipTheInterfaceAndChangeNothing) {
  if (!HavePack()) GTEST_SKIP() << "no content pack at " << BP_CONTENT_DIR;
  const std::string input =
      " --input " + (fs::path(BP_CONTENT_DIR) / "scripts" / "run_right.txt").string();
  // Alone, frame 40 is the only one drawn; with a picture at the end, every frame is.
  const fs::path alone = dir / "alone.png", withEnd = dir / "with_end.png", end = dir / "end.png";
  const fs::path dumpAlone = dir / "alone.json", dumpWithEnd = dir / "with_end.json";
  const fs::path stats = dir / "stats.json";
  Result r =
      RunBrightpath(Headless(60) + input + " --screenshot " + alone.string() + "@40 --dump-state " +
                    dumpAlone.string() + " --frame-stats " + stats.string());
  ASSERT_EQ(r.status, 0) << r.out;
  r = RunBrightpath(Headless(60) + input + " --screenshot " + withEnd.string() +
                    "@40 --screenshot " + end.string() + " --dump-state " + dumpWithEnd.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(ReadFile(alone) == ReadFile(withEnd));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dumpAlone)),
            nlohmann::json::parse(ReadFile(dumpWithEnd)));
  const nlohmann::json s = nlohmann::json::parse(ReadFile(stats));
  EXPECT_EQ(s["frames"], 60);
  EXPECT_EQ(s["renderer"], "headless");
  EXPECT_GT(s["mainThreadCpuMsPerFrame"].get<double>(), 0);
  EXPECT_GT(s["peakMemoryMB"].get<double>(), 0);
  // A headless run times the start-up steps it has (no window, sound or first present).
  std::vector<std::string> steps;
  for (const auto& m : s["startup"]) steps.push_back(m["step"]);
  EXPECT_EQ(steps, (std::vector<std::string>{"main", "engine", "content", "scene"}));
}
