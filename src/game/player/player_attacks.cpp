// When the player may swing, shoot and throw, and the calls into its attack components.
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/attacks/grenade_attack.h"
#include "game/player/attacks/melee_attack.h"
#include "game/player/attacks/range_attack.h"
#include "game/player/player.h"

namespace game {

void Player::MeleeAttack() {
  if (!isPlaying || isClimbOnTop || isRoping || isHaningRope || isGrabRopePoint || isSliding)
    return;
  // Nothing is hit here: the method asks for the swing's animation and leaves the rest to the
  // attack component.
  auto* melee = GetComponent<game::MeleeAttack>();
  if (melee && melee->CanAttack()) AnimSetTrigger("meleeAttack");
}

void Player::RangeAttack(bool /*powerBullet*/) {
  Player* current = game::CurrentPlayer();
  // The current player can be another object than this one, so both cannon flags are tested.
  if ((current && current->isInCannon) || isInCannon || isClimbing() || isSliding || !isPlaying)
    return;
  // Each of these states has its own permission. Hanging on a rope with allowHangingRopeShoot off,
  // for one, ends the call before Fire is reached.
  if (PlayerState == game::PlayerState::Water && !allowWaterZoneShoot) return;
  if (isHaningRope && !allowHangingRopeShoot) return;
  if (isGrabRopePoint && !allowRopeType2Shoot) return;
  if (isClimbOnTop && !allowPipeShoot) return;
  auto* range = GetComponent<game::RangeAttack>();
  // The sound depends on Fire's answer, so a refused shot stays silent.
  if (range && range->Fire(false, false)) fight::PlaySfx(range->shootSound);
}

void Player::CancelRangeHolding() {
  if (auto* range = GetComponent<game::RangeAttack>()) range->CancleHolding();
}

void Player::ThrowGrenade() {
  if (!isPlaying || isInCannon || isClimbing() || isSliding) return;
  auto* thrower = GetComponent<GrenadeAttack>();
  // The checks come before the count drops, so a refused throw costs no grenade. With 1 left the
  // throw leaves 0, and the next call stops here.
  if (!thrower || GlobalValue::grenade() <= 0 || !thrower->AllowAction()) return;
  GlobalValue::grenade(GlobalValue::grenade() - 1);
  thrower->Throw(isFacingRight());
}

}  // namespace game
