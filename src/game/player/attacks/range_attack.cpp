/*
 * Takes a shot request, pays for it at once and creates the projectile later from a routine. Fire
 * checks the saved bullets and nextFire, then starts DelayShot, which waits fireDelay and only
 * then settles direction and position. Alongside, OnUpdate runs a countdown while checkHolding is
 * set and raises isHolding when it runs out. Fire, CancleHolding and the end of DelayShot clear
 * that state again.
 */
#include "game/player/attacks/range_attack.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/global_value.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void RangeAttack::OnStart() {
  if (engine::SceneObject* fp = FirePoint.Get()) bulletPointPosX = fp->LocalPosition().x;
}

void RangeAttack::OnUpdate() {
  if (checkHolding) {
    holdingTimeCounter -= engine::time::Delta();
    if (holdingTimeCounter <= 0) isHolding = true;
  } else {
    // Refilled on every frame without a hold, so separate short presses do not add up: with
    // holdingTime 1, two holds of 0.6 seconds never raise isHolding.
    holdingTimeCounter = holdingTime;
  }
}

bool RangeAttack::Fire(bool /*powerBullet*/, bool /*isHold*/) {
  // Cleared before the checks, so a refused shot ends the hold countdown as well.
  checkHolding = false;
  const double now = engine::time::Now();
  if (GlobalValue::normalBullet() <= 0 || now < nextFire) return false;
  // With fireRate 0.5, a shot at 10.0 blocks further ones until 10.5. The bullet is spent here,
  // before the delay, whether or not a projectile is created later.
  nextFire = static_cast<float>(now) + fireRate;
  GlobalValue::normalBullet(GlobalValue::normalBullet() - 1);
  StartRoutine(DelayShot());
  return true;
}

void RangeAttack::CancleHolding() {
  isHolding = false;
  checkHolding = false;
  holdingTimeCounter = holdingTime;
}

engine::Routine RangeAttack::DelayShot() {
  Player* player = GetComponent<Player>();
  if (player) player->AnimSetTrigger("range_attack");
  co_await engine::WaitForSeconds(fireDelay);
  // Looked up again because the component may have gone during the wait. Facing is also read only
  // now, so a turn during fireDelay changes the shot's direction.
  player = GetComponent<Player>();
  engine::Vec2 dir{player && !player->isFacingRight() ? -1.0f : 1.0f, 0};
  if (inverseDirection) dir.x = -dir.x;
  engine::SceneObject* muzzle = FirePoint.Get();
  if (muzzle) {
    engine::Vec3 lp = muzzle->LocalPosition();
    // Puts the muzzle back to its starting local x and to x scale 1. This has to come before
    // Position is read below, or the shot would start from wherever the muzzle had been moved.
    muzzle->SetLocalPosition({bulletPointPosX, lp.y, lp.z});
    engine::Vec3 ls = muzzle->LocalScale();
    muzzle->SetLocalScale({1, ls.y, ls.z});
  }
  game::Projectile* tpl = Projectile.Get();
  if (tpl) {
    const engine::Vec2 at = (muzzle ? muzzle : Owner())->Position().xy();
    if (engine::SceneObject* copy = fight::TakeCopy(tpl->Owner(), at)) {
      copy->SetRotation(engine::Quat::Identity());
      if (auto* shot = copy->GetComponent<game::Projectile>())
        shot->Initialize(Owner(), dir, {0, 0}, false, false, normalDamage);
    }
  }
  isHolding = false;
}

void RangeAttack::Describe() {
  engine::Register<RangeAttack>("RangeAttack")
      .Base<engine::Component>()
      .Field("FirePoint", &RangeAttack::FirePoint)
      .Field("Projectile", &RangeAttack::Projectile)
      .Field("normalDamage", &RangeAttack::normalDamage)
      .Field("fireDelay", &RangeAttack::fireDelay)
      .Field("fireRate", &RangeAttack::fireRate)
      .Field("inverseDirection", &RangeAttack::inverseDirection)
      .Field("shootSound", &RangeAttack::shootSound)
      .Field("shootSoundVolume", &RangeAttack::shootSoundVolume)
      .Field("holdingTime", &RangeAttack::holdingTime)
      .Method("CheckingHoldButton", &RangeAttack::CheckingHoldButton)
      .Method("CancleHolding", &RangeAttack::CancleHolding);
}

}  // namespace game
