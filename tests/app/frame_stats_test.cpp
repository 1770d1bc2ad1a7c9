// The frame figures of `--frame-stats`: rates over the run and in its worst second, CPU per frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/frame_stats.h"
#include "app/startup_marks.h"

namespace app {
namespace {

// Frames at a steady `fps` from `from` to `to` seconds, each costing `cpu` seconds.
void Steady(FrameStats& s, double from, double to, double fps, double cpu = 0.001) {
  // The small slack absorbs the rounding that builds up from adding 1/fps, which could otherwise
  // put an extra frame at `to`, on top of the first frame of the next stretch. An empty range adds
  // nothing.
  for (double t = from; t < to - 1e-9; t += 1.0 / fps) s.AddFrame(t, cpu);
}

// In the steady case the first two calls add no frames and the third fills 0 to 10. The
// half-second stall leaves one frame at 6 and the next at 6.5, so the second from 6 holds 1 + 30 =
// 31 frames. Five frames in the first second must not lower the result, because start-up is left
// out.
TEST(FrameStats, WorstSecondFindsTheSlowStretchAndSkipsStartUp) {
  struct Case {
    const char* name;
    double slowFrom, slowTo, slowFps;
    double worstMin, worstMax;
  } cases[] = {
      {"steady", 0, 0, 60, 59, 61},
      {"a slow second in the middle", 4, 5, 30, 29, 31},
      {"a stall in the start-up second only", 0, 1, 5, 59, 61},
      {"a half-second stall", 6, 6.5, 2, 31, 32},
  };
  for (const Case& c : cases) {
    FrameStats s;
    Steady(s, 0, c.slowFrom, 60);
    Steady(s, c.slowFrom, c.slowTo, c.slowFps);
    Steady(s, c.slowTo, 10, 60);
    EXPECT_GE(s.WorstSecondFps(), c.worstMin) << c.name;
    EXPECT_LE(s.WorstSecondFps(), c.worstMax) << c.name;
  }
}

// No frames give zeros rather than a division by zero, and a single frame spans no time, so its
// rate is 0 too. A run of 1.5 seconds has no full second left after start-up.
TEST(FrameStats, ShortAndEmptyRunsGiveTheOverallRate) {
  FrameStats empty;
  EXPECT_EQ(empty.WorstSecondFps(), 0);
  EXPECT_EQ(empty.MeanFps(), 0);
  EXPECT_EQ(empty.MeanCpuMs(), 0);
  FrameStats one;
  one.AddFrame(0, 0.002);
  EXPECT_EQ(one.MeanFps(), 0);
  FrameStats s;
  Steady(s, 0, 1.5, 40);
  EXPECT_NEAR(s.WorstSecondFps(), 40, 0.5);
  EXPECT_NEAR(s.MeanFps(), 40, 0.5);
}

TEST(FrameStats, CpuPerFrameAndTheFileHoldEveryFigure) {
  FrameStats s;
  s.AddFrame(0.0, 0.002);
  s.AddFrame(0.1, 0.004);
  s.AddFrame(0.2, 0.009);
  s.SetFirstPresent(0.25);
  EXPECT_NEAR(s.MeanCpuMs(), 5, 1e-9);
  EXPECT_NEAR(s.WorstCpuMs(), 9, 1e-9);
  const auto path = std::filesystem::path(::testing::TempDir()) / "frame_stats_test.json";
  std::string err;
  ASSERT_TRUE(s.Write(path.string(), "software", &err)) << err;
  const nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
  EXPECT_EQ(j["renderer"], "software");
  EXPECT_EQ(j["frames"], 3);
  // Three frames span two gaps, so the rate is 2 / 0.2 = 10, not 3 / 0.2 = 15.
  EXPECT_NEAR(j["fps"].get<double>(), 10, 1e-9);
  EXPECT_NEAR(j["worstFrameCpuMs"].get<double>(), 9, 1e-9);
  EXPECT_NEAR(j["firstPresentSeconds"].get<double>(), 0.25, 1e-9);
  for (const char* key : {"worstSecondFps", "mainThreadCpuMsPerFrame", "processCpuMsPerFrame",
                          "peakMemoryMB", "seconds"})
    EXPECT_TRUE(j.contains(key)) << key;
  // The parent here is the JSON file just written, not a folder, so opening a file below it must
  // fail.
  EXPECT_FALSE(s.Write((path / "no-such-folder" / "x.json").string(), "software", &err));
  EXPECT_NE(err.find("cannot write"), std::string::npos);
}

// The marks are shared by the whole process, not held by a FrameStats, so a new object with no
// frames still writes them. Clearing first drops any left by earlier code.
TEST(FrameStats, StartupStepsAreWrittenInTheirOrderAndForgottenOnClear) {
  ClearStartupMarks();
  MarkStartup("content");
  MarkStartup("window");
  MarkStartup("first draw");
  const auto path = std::filesystem::path(::testing::TempDir()) / "frame_stats_startup.json";
  std::string err;
  ASSERT_TRUE(FrameStats().Write(path.string(), "opengl", &err)) << err;
  const nlohmann::json steps = nlohmann::json::parse(std::ifstream(path))["startup"];
  ASSERT_EQ(steps.size(), 3u);
  const char* names[] = {"content", "window", "first draw"};
  double before = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(steps[i]["step"], names[i]);
    // Equal times are allowed, since two marks can fall on the same clock reading.
    EXPECT_GE(steps[i]["seconds"].get<double>(), before) << names[i];
    before = steps[i]["seconds"].get<double>();
  }
  ClearStartupMarks();
  EXPECT_TRUE(StartupMarks().empty());
  ASSERT_TRUE(FrameStats().Write(path.string(), "opengl", &err)) << err;
  EXPECT_TRUE(nlohmann::json::parse(std::ifstream(path))["startup"].empty());
}

TEST(FrameStats, LaunchClockIsSinceTheProcessStarted) {
  const double t = FrameStats::SecondsSinceLaunch();
  EXPECT_GE(t, 0);
  EXPECT_LT(t, 3600);
}

}  // namespace
}  // namespace app
