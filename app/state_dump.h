// The JSON snapshot `--dump-state` writes: frame, game clock, scene, the game's part (through
// the game module), the main camera, every preference and, optionally, every scene object.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/game_module.h"
#include "engine/core/engine.h"

namespace app {

nlohmann::json BuildStateDump(engine::Engine& engine, const GameModule& game, bool withObjects);
// Writes the dump (two-space indented, one final newline); false with `error` on failure.
bool WriteStateDump(engine::Engine& engine, const GameModule& game, bool withObjects,
                    const std::string& path, std::string* error);

}  // namespace app
