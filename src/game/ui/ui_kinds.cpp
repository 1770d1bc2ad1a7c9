/*
 * Registers the interface kinds by passing the call to the HUD's registration.
 */
#include "game/ui/ui_kinds.h"

#include "game/ui/hud/hud_kinds.h"

namespace game {

void RegisterUiKinds() {
  RegisterHudKinds();
}

}  // namespace game
