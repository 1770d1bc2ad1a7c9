#include "game/ui/hud/menu_manager.h"

#include "game/core/game_manager.h"

namespace game {

void MenuManager::OnCreate() {
  Instance = this;
}

void MenuManager::Pause() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  if (gm->State == GameState::Playing)
    gm->Gamepause();
  else if (gm->State == GameState::Pause)
    gm->UnPause();
}

// The panels these show and hide are content of the menus still to come.
void MenuManager::Gamefinish() {}
void MenuManager::GameOver() {}
void MenuManager::Continues() {}
void MenuManager::ShowController() {}
void MenuManager::HideController() {}
void MenuManager::TurnController(bool /*on*/) {}
void MenuManager::TurnGUI(bool /*on*/) {}

void MenuManager::Describe() {
  engine::Register<MenuManager>("MenuManager")
      .Base<engine::Component>()
      .Method("Pause", &MenuManager::Pause)
      .Method("Gamefinish", &MenuManager::Gamefinish)
      .Method("GameOver", &MenuManager::GameOver)
      .Method("Continues", &MenuManager::Continues)
      .Method("ShowController", &MenuManager::ShowController)
      .Method("HideController", &MenuManager::HideController)
      .Method("TurnController", &MenuManager::TurnController)
      .Method("TurnGUI", &MenuManager::TurnGUI);
}

}  // namespace game
