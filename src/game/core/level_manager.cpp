#include "game/core/level_manager.h"

#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void LevelManager::OnCreate() {
  Instance = this;
}

void LevelManager::KillPlayer() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  if (game::Player* p = gm->Player.Get()) p->Kill();
  gm->GameOver();
}

}  // namespace game
