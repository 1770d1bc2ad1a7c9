/*
 * Translates the panel that MenuManager reports into a fixed string for the dump.
 */
#include "game/ui/hud/hud_state_dump.h"

#include "game/ui/hud/menu_manager.h"

namespace game {

void FillHudStateDump(nlohmann::json& out) {
  const MenuManager* menu = MenuManager::Instance.Get();
  if (!menu) {
    out["panel"] = nullptr;
    return;
  }
  switch (menu->ShownPanel()) {
    case MenuManager::Panel::Start:
      out["panel"] = "start";
      return;
    case MenuManager::Panel::Playing:
      out["panel"] = "playing";
      return;
    case MenuManager::Panel::Pause:
      out["panel"] = "pause";
      return;
    case MenuManager::Panel::GameOver:
      out["panel"] = "gameOver";
      return;
    case MenuManager::Panel::Success:
      out["panel"] = "success";
      return;
    // Leaves the switch for the null below. With no default case, a compiler can warn when a new
    // panel has no string here.
    case MenuManager::Panel::None:
      break;
  }
  out["panel"] = nullptr;
}

}  // namespace game
