/*
 * Makes the pick-ups, their movers and the power-up components known to the engine by running the
 * static Describe of each. Nothing here finds kinds by itself, so a new one needs both its include
 * above and a call in RegisterItemsKinds.
 */
#include "game/items/items_kinds.h"

#include "game/items/big_star.h"
#include "game/items/coin.h"
#include "game/items/floating_text.h"
#include "game/items/give_bullet.h"
#include "game/items/give_health.h"
#include "game/items/item_add_point.h"
#include "game/items/item_collection.h"
#include "game/items/item_type.h"
#include "game/items/movers/moving_item.h"
#include "game/items/movers/spawn_item.h"
#include "game/items/movers/star.h"
#include "game/items/power_ups/god_item_prop.h"
#include "game/items/power_ups/item_action_ui.h"
#include "game/items/power_ups/item_present_icon.h"
#include "game/items/power_ups/jetpack_item.h"
#include "game/items/power_ups/magnet.h"
#include "game/items/power_ups/magnet_item.h"
#include "game/items/power_ups/shield.h"
#include "game/items/power_ups/shield_can_kill_obj.h"
#include "game/items/power_ups/shield_collect.h"
#include "game/items/power_ups/shield_ui.h"
#include "game/items/power_ups/slow_game_speed.h"
#include "game/items/rewarded_chest.h"
#include "game/items/scroll_item.h"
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
  // This is the ItemActionUI from the power_ups folder. The header items/item_action_ui.h defines
  // a class of the same name in the same namespace, so the two cannot be included together.
  ItemActionUI::Describe();
  SpawnItem::Describe();
  MovingItem::Describe();
  RewardedChest::Describe();
  ScrollItem::Describe();
  Shield::Describe();
  ShieldCollect::Describe();
  ShieldUI::Describe();
  // Like ItemActionUI, this calls DescribePowerUpTypes before registering itself, so that function
  // runs more than once in this pass.
  GodItemProp::Describe();
  JetpackItem::Describe();
  ShieldCanKillObj::Describe();
  MagnetItem::Describe();
  ItemPresentIcon::Describe();
  SwitchPlayerItem::Describe();
}

}  // namespace game
