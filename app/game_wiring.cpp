// Connects the game to the front end (built only when the game library exists).
#include "app/app_hooks.h"
#include "game/core/global_value.h"
#include "game/game_kinds.h"
#include "game/game_state_dump.h"

namespace app {

void WireGame() {
  game::RegisterGameKinds();
  SetStateDumpExtension(&game::FillGameStateDump);
  SetLevelSelector([](int level) { game::GlobalValue::levelPlaying = level; });
}

}  // namespace app
