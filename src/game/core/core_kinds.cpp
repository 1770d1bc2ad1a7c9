#include "game/core/core_kinds.h"

#include "game/core/auto_start_game.h"
#include "game/core/check_point.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/reset_data.h"

namespace game {

void RegisterCoreKinds() {
  GameManager::Describe();
  CheckPoint::Describe();
  ResetData::Describe();
  LevelManager::Describe();
  AutoStartGame::Describe();
}

}  // namespace game
