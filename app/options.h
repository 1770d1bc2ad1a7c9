// Command-line options of the `brightpath` executable, parsed into a plain struct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
  std::string path;
  int frame = -1;  // after this frame (counted from 0); -1 = at the end of the run
};

struct Options {
  std::string contentDir;  // "" = the pack next to the binary, else the source tree's content/
  std::string scene;       // "" = the first scene of the pack
  std::optional<int> level;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;  // --window was given (headless runs then take its shape)
  bool fullScreen = false;
  bool software = false;  // force the software renderer in the window
  std::string dataDir;    // preferences; "" = the user's data directory
  std::optional<uint64_t> seed;
  bool headless = false;
  std::optional<int> frames;
  std::string inputFile;
  std::string recordFile;
  std::vector<Screenshot> screenshots;
  std::string dumpStateFile;
  bool dumpObjects = false;
  std::string logFile;
  std::string frameStatsFile;  // frame figures of the run, written at its end
  bool help = false;
};

// Parses the arguments after the program name. On a bad option returns false with `error` set
// to a one-line message naming the option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string* error);

// The text `--help` prints.
std::string HelpText();

}  // namespace app
