// Every committed replay (content/replays/NAME.txt with NAME.expect.json) played through the
// real brightpath binary, headless, on a fresh data folder; the state dump at the end must
// match every JSON pointer the expectation names.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> Replays() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(BP_CONTENT_DIR) / "replays", ec))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Compares one dumped value with an expectation: a {"min","max"} range, a number within 1e-4,
// or any other value exactly. Empty when it matches.
std::string Mismatch(const json& got, const json& want) {
  if (want.is_object() && (want.contains("min") || want.contains("max"))) {
    if (!got.is_number()) return "expected a number in a range, found " + got.dump();
    const double v = got.get<double>();
    if (want.contains("min") && v < want["min"].get<double>()) return got.dump() + " < min";
    if (want.contains("max") && v > want["max"].get<double>()) return got.dump() + " > max";
    return "";
  }
  if (want.is_number()) {
    if (!got.is_number()) return "expected " + want.dump() + ", found " + got.dump();
    return std::fabs(got.get<double>() - want.get<double>()) <= 1e-4
               ? ""
               : "expected " + want.dump() + ", found " + got.dump();
  }
  return got == want ? "" : "expected " + want.dump() + ", found " + got.dump();
}

// A scratch folder of this test process: several builds of the suite may run at once on one
// machine, and each must have its own data folders.
fs::path ScratchDir(const std::string& name) {
  return fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, EndsInTheExpectedState) {
  const fs::path replays = fs::path(BP_CONTENT_DIR) / "replays";
  const std::string name = GetParam();
  const fs::path expectFile = replays / (name + ".expect.json");
  std::ifstream in(expectFile);
  ASSERT_TRUE(in) << expectFile << " is missing";
  const json spec = json::parse(in, nullptr, false);
  ASSERT_TRUE(spec.is_object() && spec.contains("expect")) << expectFile << " is not valid";

  const fs::path dir = ScratchDir("replay_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  if (spec.contains("prefs")) std::ofstream(dir / "data" / "prefs.json") << spec["prefs"].dump();

  std::string cmd = std::string(BP_BRIGHTPATH) + " --headless --content " + Quote(BP_CONTENT_DIR);
  for (const json& a : spec.value("args", json::array())) cmd += " " + Quote(a.get<std::string>());
  const fs::path dump = dir / "state.json";
  cmd += " --input " + Quote((replays / (name + ".txt")).string()) + " --data-dir " +
         Quote((dir / "data").string()) + " --dump-state " + Quote(dump.string()) + " > " +
         Quote((dir / "out.txt").string()) + " 2>&1";
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;

  std::ifstream dumped(dump);
  const json state = json::parse(dumped, nullptr, false);
  ASSERT_TRUE(state.is_object()) << dump << " is not a state dump";
  for (const auto& [pointer, want] : spec["expect"].items()) {
    const json::json_pointer ptr(pointer);
    if (!state.contains(ptr)) {
      ADD_FAILURE() << name << ": " << pointer << " is not in the dump";
      continue;
    }
    const std::string why = Mismatch(state.at(ptr), want);
    EXPECT_EQ(why, "") << name << ": " << pointer;
  }
  if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something failed
}

// Two runs on one data folder: the second starts with what the first saved (a life lost in the
// pit, then the coins and the level of a won level 1).
// The run length and the coins a level-1 replay collects, from its expect file.
struct ReplayFigures {
  int frames = 0;
  int coins = 0;
};
ReplayFigures FiguresOf(const fs::path& replays, const std::string& name) {
  std::ifstream in(replays / (name + ".expect.json"));
  const json spec = json::parse(in, nullptr, false);
  ReplayFigures f;
  if (spec.is_discarded()) return f;
  const json args = spec.value("args", json::array());
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--frames") f.frames = std::stoi(args[i + 1].get<std::string>());
  f.coins = spec["expect"].value("/coins", 0);
  return f;
}

TEST(ReplayProgress, ASecondRunStartsWithTheFirstRunsSavedValues) {
  const fs::path replays = fs::path(BP_CONTENT_DIR) / "replays";
  if (!fs::exists(replays / "level-01-pit.txt") || !fs::exists(replays / "level-01.txt"))
    GTEST_SKIP() << "the level 1 replays are not in the pack";
  const ReplayFigures pit = FiguresOf(replays, "level-01-pit");
  const ReplayFigures road = FiguresOf(replays, "level-01");
  ASSERT_GT(pit.frames, 0);
  ASSERT_GT(road.frames, 0);
  ASSERT_GT(road.coins, 0);
  const fs::path dir = ScratchDir("replay_progress");
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto run = [&](const char* script, int frames) {
    const fs::path dump = dir / "state.json";
    const std::string cmd =
        std::string(BP_BRIGHTPATH) + " --headless --content " + Quote(BP_CONTENT_DIR) +
        " --level 1 --frames " + std::to_string(frames) + " --input " +
        Quote((replays / script).string()) + " --data-dir " + Quote((dir / "data").string()) +
        " --dump-state " + Quote(dump.string()) + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream f(dump);
    return json::parse(f, nullptr, false);
  };
  const json first = run("level-01-pit.txt", pit.frames);
  EXPECT_EQ(first.value("lives", 0), 9);
  const json second = run("level-01-pit.txt", pit.frames);
  EXPECT_EQ(second.value("lives", 0), 8);
  // A finished level saves its coins on top of the 200 a new player starts with.
  const json third = run("level-01.txt", road.frames);
  EXPECT_EQ(third["prefs"].value("Lives", 0), 8);
  EXPECT_EQ(third["prefs"].value("Coins", 0), 200 + road.coins);
  const json fourth = run("level-01.txt", road.frames);
  EXPECT_EQ(fourth["prefs"].value("Coins", 0), 200 + 2 * road.coins);
  EXPECT_EQ(fourth["prefs"].value("LevelReached", 0), 1);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Content, Replay, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
