/*
 * Compares the saved coin count with the label's text at each update and calls SetText only when
 * they differ, so an unchanged count leaves the label alone. An unset label is skipped.
 */
#include "game/ui/main_menu/main_menu_update_coins.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "game/core/global_value.h"

namespace game {

void MainMenuUpdateCoins::Describe() {
  engine::Register<MainMenuUpdateCoins>("MainMenuUpdateCoins")
      .Base<engine::Component>()
      .Field("coins", &MainMenuUpdateCoins::coins);
}

void MainMenuUpdateCoins::OnUpdate() {
  engine::Text* t = coins.Get();
  if (!t) return;
  std::string shown = std::to_string(GlobalValue::SavedCoins());
  if (t->text != shown) t->SetText(std::move(shown));
}

}  // namespace game
