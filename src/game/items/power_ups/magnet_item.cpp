/*
 * Registers MagnetItem as a plain engine component, without fields or methods.
 */
#include "game/items/power_ups/magnet_item.h"

#include "engine/core/kinds.h"

namespace game {

void MagnetItem::Describe() {
  engine::Register<MagnetItem>("MagnetItem").Base<engine::Component>();
}

}  // namespace game
