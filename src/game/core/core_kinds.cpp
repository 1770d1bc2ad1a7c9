/*
 * Registers the core game components with the engine in one call, through the static Describe of
 * each class listed.
 */
#include "game/core/core_kinds.h"

#include "game/core/check_point.h"
#include "game/core/game_finish_flag.h"
#include "game/core/game_manager.h"
#include "game/core/game_mode.h"
#include "game/core/level_manager.h"
#include "game/core/level_map_type.h"
#include "game/core/load_scene.h"
#include "game/core/reset_data.h"
#include "game/core/unlock_new_level.h"

namespace game {

void RegisterCoreKinds() {
  GameManager::Describe();
  CheckPoint::Describe();
  ResetData::Describe();
  LevelMapType::Describe();
  LevelManager::Describe();
  // No header above bears this name, nor that of HandleScenes below; both classes come in through
  // the headers included.
  LevelManagerLocal::Describe();
  GameFinishFlag::Describe();
  GameMode::Describe();
  LoadScene::Describe();
  HandleScenes::Describe();
  UnlockNewLevel::Describe();
}

}  // namespace game
