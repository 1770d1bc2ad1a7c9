/*
 * Registers twelve component types of the damage folder by calling the Describe of each in turn.
 * EnemyBullet and the falling shots have their own Describe, which is not called here. A new kind
 * of dealer needs its header above and a line in this list.
 */
#include "game/enemies/damage/damage_kinds.h"

#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/damage/deal_damage.h"
#include "game/enemies/damage/deal_damage_zone.h"
#include "game/enemies/damage/fire_evil.h"
#include "game/enemies/damage/flame_fire.h"
#include "game/enemies/damage/give_damage.h"
#include "game/enemies/damage/give_damage_to_player.h"
#include "game/enemies/damage/give_damage_to_target.h"
#include "game/enemies/damage/kill_player_on_touch.h"
#include "game/enemies/damage/smart_damage_object.h"

namespace game {

void RegisterDamageKinds() {
  CanBeJumpOn::Describe();
  GiveDamageToPlayerX::Describe();
  PathDefinition::Describe();
  GiveDamageToPlayer::Describe();
  KillPlayerOnTouch::Describe();
  DealDamage::Describe();
  DealDamageZone::Describe();
  GiveDamageToTarget::Describe();
  GiveDamage::Describe();
  SmartDamageObject::Describe();
  FlameFire::Describe();
  FireEvil::Describe();
}

}  // namespace game
