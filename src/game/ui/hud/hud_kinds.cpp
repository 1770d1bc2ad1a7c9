#include "game/ui/hud/hud_kinds.h"

#include "game/ui/hud/menu_gui.h"
#include "game/ui/hud/menu_manager.h"

namespace game {

void RegisterHudKinds() {
  MenuManager::Describe();
  Menu_GUI::Describe();
}

}  // namespace game
