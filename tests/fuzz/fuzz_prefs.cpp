// The preference store's file: opened (a damaged one is moved aside), changed and saved again;
// what was saved must read back the same.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = [] {
    auto d = fs::temp_directory_path() / ("bp-fuzz-prefs-" + std::to_string(::getpid()));
    engine::log::SetConsole(false);
    return d;
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.json").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::map<std::string, int, std::less<>> saved;
  {
    engine::Prefs p;
    p.Open(path);
    p.SetInt("Coins", p.GetInt("Coins", 200) + 1);
    if (!p.Flush()) std::abort();
    saved = p.All();
  }
  engine::Prefs back;
  back.Open(path);
  if (back.All() != saved) std::abort();
  return 0;
}
