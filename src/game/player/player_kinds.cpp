#include "game/player/player_kinds.h"

#include "game/player/bullet_new.h"
#include "game/player/check_rope_player.h"
#include "game/player/can_be_hit_by_player_head.h"
#include "game/player/grenade.h"
#include "game/player/grenade_attack.h"
#include "game/player/gun_fight_fx.h"
#include "game/player/melee_attack.h"
#include "game/player/override_parameter_zone.h"
#include "game/player/ladder_8_dirs_zone.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"
#include "game/player/player_override_parameters_checker.h"
#include "game/player/range_attack.h"
#include "game/player/rope_catcher.h"
#include "game/player/rope_grab_foward.h"
#include "game/player/rope_grab_foward_player.h"
#include "game/player/rope_ui.h"
#include "game/player/spread_bullet.h"
#include "game/player/tornado_bullet.h"
#include "game/player/traversal/rope_swing.h"

namespace game {

void RegisterPlayerKinds() {
  Player::Describe();
  OverrideParameterZone::Describe();
  PlayerOverrideParametersChecker::Describe();
  CanBeHitByPlayerHead::Describe();
  MeleeAttack::Describe();
  RangeAttack::Describe();
  GrenadeAttack::Describe();
  Grenade::Describe();
  SpreadBullet::Describe();
  TornadoBullet::Describe();
  BulletNew::Describe();
  GunFightFX::Describe();
  PlayerCheckLadderZone::Describe();
  Ladder8DirsZone::Describe();
  RopeCatcher::Describe();
  RopeUI::Describe();
  CheckRopePlayer::Describe();
  RopeGrabFoward::Describe();
  RopeGrabFowardPlayer::Describe();
  RopeSwing::Describe();
}

}  // namespace game
