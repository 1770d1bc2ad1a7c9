/*
 * Broadcasts the start and end of stop-time to the scene's listeners, then passes the new state to
 * the GameManager.
 */
#include "game/items/item_action_ui.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "game/core/game_manager.h"

namespace game {

void ItemActionUI::Describe() {
  engine::Register<ItemActionUI>("ItemActionUI")
      .Base<engine::Component>()
      .Method("StopMovingEnemyOn", &ItemActionUI::StopMovingEnemyOn)
      .Method("StopMovingEnemyOff", &ItemActionUI::StopMovingEnemyOff);
}

void ItemActionUI::StopMovingEnemyOn() {
  engine::log::Info("OnTriggerEnter2DIOnStopMovingOn");
  // The listeners are searched for on each call, so ones created since the last call are included.
  for (IListener* l : engine::Engine::Get().FindAll<IListener>()) l->IOnStopMovingOn();
  if (GameManager* gm = GameManager::Instance.Get()) gm->ActiveStopTimer(true);
}

void ItemActionUI::StopMovingEnemyOff() {
  for (IListener* l : engine::Engine::Get().FindAll<IListener>()) l->IOnStopMovingOff();
  if (GameManager* gm = GameManager::Instance.Get()) gm->ActiveStopTimer(false);
}

void ItemActionUI::IGameOver() {
  GameManager* gm = GameManager::Instance.Get();
  // Without the flag check, a death in normal play would send IOnStopMovingOff although nothing
  // had been stopped.
  if (gm && gm->isStopTimerActivating) StopMovingEnemyOff();
}

}  // namespace game
