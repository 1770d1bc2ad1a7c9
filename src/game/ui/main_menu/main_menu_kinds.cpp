/*
 * Calls the static Describe of each menu component class in turn, and the Describes shown here
 * register their class under a name with its base, fields and methods. A new component class for
 * these screens needs its own call in this list.
 */
#include "game/ui/main_menu/main_menu_kinds.h"

#include "game/ui/main_menu/level.h"
#include "game/ui/main_menu/level_choose.h"
#include "game/ui/main_menu/main_menu_helper.h"
#include "game/ui/main_menu/main_menu_home_scene.h"
#include "game/ui/main_menu/main_menu_update_coins.h"
#include "game/ui/main_menu/on_screen_controls_settings.h"
#include "game/ui/main_menu/options_menu.h"
#include "game/ui/main_menu/title.h"
#include "game/ui/main_menu/world_1.h"

namespace game {

void RegisterMainMenuKinds() {
  MainMenuHomeScene::Describe();
  MainMenuUpdateCoins::Describe();
  MainMenuHelper::Describe();
  Title::Describe();
  Level::Describe();
  World_1::Describe();
  LevelChoose::Describe();
  OptionsMenu::Describe();
  OnScreenControlsSettings::Describe();
}

}  // namespace game
