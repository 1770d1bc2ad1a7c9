#include "game/core/auto_start_game.h"

#include "engine/core/fields.h"

#include "game/core/game_manager.h"

namespace game {

void AutoStartGame::OnStart() {
  StartRoutine(StartCo());
}

engine::Routine AutoStartGame::StartCo() {
  // The game manager turns to Playing at the end of the first frame; start after that.
  co_await engine::NextFrame();
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  if (GameManager* gm = GameManager::Instance.Get()) gm->StartGame();
}

void AutoStartGame::Describe() {
  engine::Register<AutoStartGame>("AutoStartGame")
      .Base<engine::Component>()
      .Field("delay", &AutoStartGame::delay);
}

}  // namespace game
