// content-check: loads every file of a content pack (scenes, templates, Tiled levels, tilesets,
// sprite sheets, animation controllers, sounds) and prints every problem with its file and
// place. Exit code 0 when there is no error (warnings are printed), 1 on errors, 2 on misuse.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/ui/widgets.h"
#include "game/game_kinds.h"

namespace {

// The stream is a parameter because requested help goes to stdout and misuse goes to stderr.
void Usage(FILE* to) {
  std::fprintf(to,
               "usage: content-check [--quiet] <content pack folder>\n"
               "Loads every file of the pack and prints every problem as\n"
               "  error: <file>: <place>: <what is wrong>\n"
               "  --quiet   print errors only, not warnings\n"
               "Exit code: 0 no errors, 1 errors found, 2 the pack cannot be opened.\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool quiet = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      Usage(stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--quiet"))
      quiet = true;
    else if (argv[i][0] == '-' || !dir.empty()) {
      // Reached for an unknown option or a second folder. Options may stand before or after the
      // folder.
      Usage(stderr);
      return 2;
    } else
      dir = argv[i];
  }
  if (dir.empty()) {
    Usage(stderr);
    return 2;
  }
  engine::log::SetConsole(false);
  engine::EngineSettings settings;
  settings.loadPrefs = false;
  // Together with loadPrefs = false this points the engine at a folder under the system's temp
  // directory, not at a player's own data.
  settings.dataDir = (std::filesystem::temp_directory_path() / "content-check-prefs").string();
  engine::Engine eng(settings);
  // All kinds are registered before the pack is opened and checked, so keep new registrations
  // above pack.Open.
  engine::InstallPhysics(eng);
  engine::RegisterRenderKinds();
  engine::audio::RegisterAudioKinds();
  engine::RegisterUiKinds();
  game::RegisterGameKinds();
  engine::ContentPack pack;
  std::string error;
  // A pack that cannot be opened ends with 2, so scripts can tell it from a pack with errors in
  // it.
  if (!pack.Open(eng, dir, &error)) {
    std::fprintf(stderr, "content-check: %s\n", error.c_str());
    return 2;
  }
  size_t warnings = 0, errors = 0;
  pack.Check();
  for (const auto& p : pack.Problems()) {
    // Any level other than Error counts as a warning.
    bool isError = p.level == engine::content::Problem::Level::Error;
    (isError ? errors : warnings)++;
    if (isError || !quiet) std::printf("%s: %s\n", isError ? "error" : "warning", p.Text().c_str());
  }
  // The summary is printed even with --quiet, and its warning count includes the warnings that
  // were held back.
  std::printf("content-check: %zu error%s, %zu warning%s in %s\n", errors, errors == 1 ? "" : "s",
              warnings, warnings == 1 ? "" : "s", pack.Dir().c_str());
  // The count itself would not do as an exit code: POSIX keeps only the low 8 bits, so 256 errors
  // would read as 0.
  return errors ? 1 : 0;
}
