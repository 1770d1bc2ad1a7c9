/*
 * Copies the shipped data files into a folder of this process's own and runs callbacks against
 * them. The first call to PackDir makes the copy, and both WritePackFile and WithPack go through
 * it, so neither needs a set-up call. Files written stay on disk from one run to the next, while
 * engine and pack live for a single WithPack call.
 */
#include "fuzz_pack.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/ui/widgets.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {
std::string MakePack() {
  const fs::path dir =
      fs::temp_directory_path() / ("bp-fuzz-pack-" + std::to_string(::getpid()));
  // Process ids get reused, and the recursive copy below throws when a file already exists, so a
  // leftover folder of the same name has to go first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path src = BP_CONTENT_DIR;
  // The data files the fuzzed ones may refer to; music and sound sources stay out.
  for (const char* sub : {"sprites", "animations", "templates", "levels", "scenes"})
    fs::copy(src / sub, dir / sub, fs::copy_options::recursive);
  fs::create_directories(dir / "sounds");
  fs::copy_file(src / "sounds" / "click.wav", dir / "sounds" / "click.wav");
  // The shipped settings, with the scene the scene harness writes added to the list.
  std::ifstream in(src / "project.json");
  nlohmann::json project = nlohmann::json::parse(in);
  project["scenes"].push_back("Fuzz");
  std::ofstream(dir / "project.json") << project.dump(1);
  // Kept alive past the static objects, which are gone when the exit handler runs.
  static const std::string* const kept = new std::string(dir.string());
  // An exception leaving an exit handler would end in std::terminate, so removal uses the
  // error_code overload.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(*kept, ec);
  });
  engine::log::SetConsole(false);
  return dir.string();
}
}  // namespace

const std::string& PackDir() {
  static const std::string dir = MakePack();
  return dir;
}

void WritePackFile(const std::string& rel, const uint8_t* data, size_t size) {
  const fs::path p = fs::path(PackDir()) / rel;
  fs::create_directories(p.parent_path());
  // Truncating drops the tail of a longer earlier input, and the temporary stream closes with this
  // statement, before a pack is opened.
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WritePackFile(const std::string& rel, std::string_view text) {
  WritePackFile(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WithPack(const std::function<void(engine::Engine&, engine::ContentPack&)>& fn) {
  engine::EngineSettings settings;
  settings.loadPrefs = false;
  settings.dataDir = PackDir() + "/prefs";
  static const bool registered = [] {
    engine::RegisterRenderKinds();
    engine::audio::RegisterAudioKinds();
    engine::RegisterUiKinds();
    return true;
  }();
  (void)registered;
  // Declared before the pack, so the pack is destroyed first, while its engine still exists.
  engine::Engine e(settings);
  engine::InstallPhysics(e);
  engine::ContentPack pack;
  std::string error;
  if (!pack.Open(e, PackDir(), &error)) return false;
  fn(e, pack);
  return true;
}

}  // namespace fuzz
