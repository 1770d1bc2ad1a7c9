// The game state of a play scene (the listener interface of game events is in interfaces.h).
#pragma once

#include "game/core/interfaces.h"

namespace game {

enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4, Waiting = 5 };

}  // namespace game
