// brightpath: the game's executable (window or headless; `--help` lists the options).
#include <cstdio>

#include "app/game_module.h"
#include "app/options.h"
#include "app/run.h"
#include "game/core/global_value.h"
#include "game/game_kinds.h"
#include "game/game_state_dump.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  // The range skips argv[0], the program name. A bad option exits with 2, so that a caller can
  // tell it from the 1 that Run returns when the game cannot start.
  if (!app::ParseOptions({argv + 1, argv + argc}, options, &error)) {
    std::fprintf(stderr, "brightpath: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  app::GameModule game;
  game.registerKinds = &game::RegisterGameKinds;
  game.startRun = &game::GlobalValue::ResetRunValues;
  game.fillStateDump = &game::FillGameStateDump;
  // A lambda without captures converts to the plain function pointer that GameModule holds.
  game.selectLevel = [](int level) { game::GlobalValue::levelPlaying = level; };
  return app::Run(options, game);
}
