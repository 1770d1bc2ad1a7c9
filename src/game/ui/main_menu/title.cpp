/*
 * Registers Title as a plain component without fields or methods.
 */
#include "game/ui/main_menu/title.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"

namespace game {

void Title::Describe() {
  engine::Register<Title>("Title").Base<engine::Component>();
}

}  // namespace game
