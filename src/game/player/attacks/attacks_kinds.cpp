/*
 * Registers the player's eight attack kinds by calling each one's Describe() in turn.
 */
#include "game/player/attacks/attacks_kinds.h"

#include "game/player/attacks/bullet_new.h"
#include "game/player/attacks/grenade.h"
#include "game/player/attacks/grenade_attack.h"
#include "game/player/attacks/gun_fight_fx.h"
#include "game/player/attacks/melee_attack.h"
#include "game/player/attacks/range_attack.h"
#include "game/player/attacks/spread_bullet.h"
#include "game/player/attacks/tornado_bullet.h"

namespace game {

// A new kind in this folder needs its header included above and a line here, or its name and
// fields stay unregistered.
void RegisterAttacksKinds() {
  BulletNew::Describe();
  Grenade::Describe();
  GrenadeAttack::Describe();
  GunFightFX::Describe();
  MeleeAttack::Describe();
  RangeAttack::Describe();
  SpreadBullet::Describe();
  TornadoBullet::Describe();
}

}  // namespace game
