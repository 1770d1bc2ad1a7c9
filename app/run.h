// Runs the game as the options say: headless (fixed frames, scripted input, screenshots, state
// dump) or in a window. Returns the process exit status.
#pragma once

#include <string>

#include "app/game_module.h"
#include "app/options.h"

namespace app {

// 0 on success, 1 when the game cannot start (content, window) or an output cannot be written.
int Run(const Options& options, const GameModule& game);

// The content pack folder to use: the option, else content/ next to the executable, else the
// source tree's content/ (compiled in).
std::string ResolveContentDir(const Options& options);

}  // namespace app
