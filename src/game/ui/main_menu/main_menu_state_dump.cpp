/*
 * Reads the menu's screen name and page through the static Instance handles and writes them under
 * one JSON key, changing nothing in the scene.
 */
#include "game/ui/main_menu/main_menu_state_dump.h"

#include "game/ui/main_menu/main_menu_home_scene.h"
#include "game/ui/main_menu/world_1.h"

namespace game {

void FillMainMenuStateDump(nlohmann::json& out) {
  const MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
  if (!home) {
    out["menu"] = nullptr;
    return;
  }
  nlohmann::json menu = {{"screen", home->ScreenName()}, {"page", nullptr}};
  // Page() counts from 0, so the first page is dumped as 1.
  if (const World_1* map = World_1::Instance.Get()) menu["page"] = map->Page() + 1;
  out["menu"] = std::move(menu);
}

}  // namespace game
