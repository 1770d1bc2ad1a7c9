#include "game/core/level_manager.h"

#include "engine/core/fields.h"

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

void LevelManager::Describe() {
  engine::Register<LevelManager>("LevelManager")
      .Base<engine::Component>()
      .Field("testLevelMap", &LevelManager::testLevelMap)
      .Method("KillPlayer", &LevelManager::KillPlayer)
      .Method("StartGame", &LevelManager::StartGame)
      .Method("GotoCheckPoint", &LevelManager::GotoCheckPoint);
}

}  // namespace game
