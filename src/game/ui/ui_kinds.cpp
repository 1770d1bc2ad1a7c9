/*
 * Registers the menu component by calling its own Describe.
 */
#include "game/ui/ui_kinds.h"

#include "game/ui/menu_manager.h"

namespace game {

void RegisterUiKinds() {
  MenuManager::Describe();
}

}  // namespace game
