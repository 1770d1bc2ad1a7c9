// Command-line parsing of `brightpath`.
#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

bool Parse(std::vector<std::string> args, Options& o, std::string& err) {
  return ParseOptions(args, o, &err);
}

TEST(Options, EveryOptionLandsInTheStruct) {
  Options o;
  std::string err;
  // Options that depend on others come with them here: --headless with --frames, --dump-objects
  // with --dump-state, and the screenshot of frame 10 lies within the 120 frames. Dropping one of
  // a pair makes the whole parse fail, and the assert then stops the test before it reads the
  // fields.
  ASSERT_TRUE(Parse({"--content",
                     "pack",
                     "--scene",
                     "Sandbox",
                     "--level",
                     "3",
                     "--window",
                     "800x450",
                     "--fullscreen",
                     "--data-dir",
                     "d",
                     "--seed",
                     "42",
                     "--headless",
                     "--frames",
                     "120",
                     "--input",
                     "in.txt",
                     "--record",
                     "rec.txt",
                     "--screenshot",
                     "a.png",
                     "--screenshot",
                     "b@x.png@10",
                     "--dump-state",
                     "s.json",
                     "--dump-objects",
                     "--log",
                     "l.txt",
                     "--frame-stats",
                     "stats.json",
                     "--software"},
                    o, err))
      << err;
  EXPECT_EQ(o.contentDir, "pack");
  EXPECT_EQ(o.scene, "Sandbox");
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 450);
  EXPECT_TRUE(o.fullScreen);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.recordFile, "rec.txt");
  // Asserted, since the lines below index both entries; repeated --screenshot options add up in
  // the order given.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].path, "a.png");
  // -1 marks a screenshot whose option named no frame.
  EXPECT_EQ(o.screenshots[0].frame, -1);
  EXPECT_EQ(o.screenshots[1].path, "b@x.png");  // only the last @ names a frame
  EXPECT_EQ(o.screenshots[1].frame, 10);
  EXPECT_EQ(o.dumpStateFile, "s.json");
  EXPECT_TRUE(o.dumpObjects);
  EXPECT_EQ(o.logFile, "l.txt");
  EXPECT_EQ(o.frameStatsFile, "stats.json");
  EXPECT_TRUE(o.software);
}

TEST(Options, DefaultsOpenTheWindowOnTheFirstScene) {
  Options o;
  std::string err;
  ASSERT_TRUE(Parse({}, o, err));
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_TRUE(o.scene.empty());
  // Tests as false until --level gives a number; 0 can't be given, because the parser refuses it.
  EXPECT_FALSE(o.level);
}

TEST(Options, BadOptionsAreClearErrors) {
  struct Case {
    std::vector<std::string> args;
    // Only this part of the message has to appear, so the rest of the wording may change. Some
    // rows sit on a limit: with --frames 10 the frames are 0 to 9, so a screenshot of frame 10
    // would never be taken. "10x10" has the right form and is refused for its size, while
    // "800x450x2" fails on the text left after a good size.
    const char* part;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--content"}, "--content needs a folder"},
      {{"--level", "0"}, "--level needs a level number"},
      {{"--level", "two"}, "--level needs a level number"},
      {{"--window", "800"}, "--window needs a size WxH"},
      {{"--window", "10x10"}, "--window needs a size WxH"},
      {{"--window", "800x450x2"}, "--window needs a size WxH"},
      {{"--seed", "-1"}, "--seed needs a number"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--frames", "0"}, "--frames needs a frame count"},
      {{"--screenshot", "a.png@"}, "the frame after @"},
      {{"--screenshot", "@5"}, "the file name is missing"},
      {{"--headless", "--frames", "10", "--screenshot", "a.png@10"}, "stops after frame 9"},
      {{"--dump-objects"}, "--dump-objects needs --dump-state"},
      {{"--frame-stats"}, "--frame-stats needs a file"},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so that nothing set by one failed parse reaches the next.
    Options o;
    std::string err;
    // args[0] labels the failure, so each row needs at least one argument.
    EXPECT_FALSE(Parse(c.args, o, err)) << c.args[0];
    EXPECT_NE(err.find(c.part), std::string::npos) << c.args[0] << " → " << err;
  }
}

TEST(Options, HelpListsEveryOption) {
  const std::string help = HelpText();
  for (const char* opt :
       {"--content", "--scene", "--level", "--window", "--fullscreen", "--data-dir", "--seed",
        "--headless", "--frames", "--input", "--record", "--screenshot", "--dump-state",
        "--dump-objects", "--log", "--frame-stats", "--help"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
  Options o;
  std::string err;
  // A later --help doesn't excuse an unknown option before it: the parse still fails.
  EXPECT_TRUE(Parse({"--bogus-after-help", "--help"}, o, err) == false);
  // `o` has already been through the failed parse above; --help alone must succeed on it and set
  // the flag.
  EXPECT_TRUE(Parse({"--help"}, o, err));
  EXPECT_TRUE(o.help);
}

}  // namespace
}  // namespace app
