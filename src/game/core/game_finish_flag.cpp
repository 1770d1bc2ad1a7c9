/*
 * Turns the player's touch into a win: it shows fireObj and passes control to the game manager's
 * GameFinish.
 */
#include "game/core/game_finish_flag.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void GameFinishFlag::Describe() {
  engine::Register<GameFinishFlag>("GameFinishFlag")
      .Base<engine::Component>()
      .Field("fireObj", &GameFinishFlag::fireObj)
      .Method("OnTrigger", &GameFinishFlag::OnTrigger);
}

void GameFinishFlag::OnStart() {
  if (engine::SceneObject* fire = fireObj.Get()) fire->SetActive(false);
}

void GameFinishFlag::OnTrigger() {
  GameManager* gm = GameManager::Instance.Get();
  // GameFinish sets State to Success at once, so a second touch stops here; so does one while
  // paused or after a death.
  if (!gm || gm->State != GameState::Playing) return;
  if (engine::SceneObject* fire = fireObj.Get()) fire->SetActive(true);
  gm->GameFinish();
}

}  // namespace game
