// Project settings (project.json) of a pack that holds nothing else, and the controller
// mapping the game reads from them.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("bp-fuzz-project-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::log::SetConsole(false);
    return d.string();
  }();
  // The stream closes at the end of this statement, so Open reads the complete input; truncating
  // removes what a longer earlier input left.
  std::ofstream(dir + "/project.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::EngineSettings settings;
  settings.loadPrefs = false;
  engine::Engine e(settings);
  engine::InstallPhysics(e);
  engine::InstallInput(e);
  engine::ContentPack pack;
  std::string error;
  if (pack.Open(e, dir, &error)) {
    static const nlohmann::json kNone;
    auto input = pack.Settings().find("input");
    std::vector<std::string> problems;
    // Settings without an "input" entry pass a null JSON value instead of dereferencing end(), so
    // the mapping code runs for every pack that opens. The collected problems are dropped, since a
    // bad mapping is an expected result here.
    engine::input::ConfigureController(input != pack.Settings().end() ? *input : kNone, problems);
  }
  return 0;
}
