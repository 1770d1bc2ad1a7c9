#include "game/items/items_kinds.h"

#include "game/items/big_star.h"
#include "game/items/coin.h"
#include "game/items/floating_text.h"
#include "game/items/give_bullet.h"
#include "game/items/give_health.h"
#include "game/items/item_action_ui.h"
#include "game/items/item_add_point.h"
#include "game/items/item_collection.h"
#include "game/items/item_type.h"
#include "game/items/magnet.h"
#include "game/items/slow_game_speed.h"
#include "game/items/star.h"
#include "game/items/switch_player_item.h"

namespace game {

void RegisterItemsKinds() {
  Coin::Describe();
  GiveBullet::Describe();
  GiveHealth::Describe();
  ItemCollection::Describe();
  ItemAddPoint::Describe();
  BigStar::Describe();
  ItemType::Describe();
  Star::Describe();
  Magnet::Describe();
  FloatingText::Describe();
  SlowGameSpeed::Describe();
  ItemActionUI::Describe();
  SwitchPlayerItem::Describe();
}

}  // namespace game
