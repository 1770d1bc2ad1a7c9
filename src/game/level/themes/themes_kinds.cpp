/*
 * Registers the LevelTheme kind with the engine through its Describe().
 */
#include "game/level/themes/themes_kinds.h"

#include "game/level/themes/level_theme.h"

namespace game {

void RegisterThemesKinds() {
  LevelTheme::Describe();
}

}  // namespace game
