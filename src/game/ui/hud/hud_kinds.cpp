/*
 * Registers the five overlay classes through their Describe methods; a class added to this folder
 * needs its own line here.
 */
#include "game/ui/hud/hud_kinds.h"

#include "game/ui/hud/game_over_ui.h"
#include "game/ui/hud/health_bar.h"
#include "game/ui/hud/main_menu_game_success.h"
#include "game/ui/hud/menu_gui.h"
#include "game/ui/hud/menu_manager.h"

namespace game {

void RegisterHudKinds() {
  MenuManager::Describe();
  Menu_GUI::Describe();
  GameOverUI::Describe();
  MainMenu_GameSuccess::Describe();
  HealthBar::Describe();
}

}  // namespace game
