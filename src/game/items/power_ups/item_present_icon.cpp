/*
 * Registers a component that only carries a sprite and has no behaviour of its own.
 */
#include "game/items/power_ups/item_present_icon.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"

namespace game {

void ItemPresentIcon::Describe() {
  engine::Register<ItemPresentIcon>("ItemPresentIcon")
      .Base<engine::Component>()
      .Field("icon", &ItemPresentIcon::icon);
}

}  // namespace game
