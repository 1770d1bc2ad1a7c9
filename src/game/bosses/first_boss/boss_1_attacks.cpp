// The first boss's special attacks and the animation events that release their blows.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/first_boss/boss_1.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/projectiles/falling_projectile_bullet.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/special/chasing_stone.h"
#include "game/player/attacks/tornado_bullet.h"
#include "game/player/player.h"
#include "game/util/ghost_sprites.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// std::sin takes radians while the boomerang's phase is counted in degrees, so the phase is
// multiplied by this first.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// No game manager counts as not playing, so the super attack's wave loop ends instead of running
// on.
bool GamePlaying() {
  const GameManager* gm = GameManager::Instance.Get();
  return gm && gm->State == GameState::Playing;
}

// Moves `self` straight towards `to` by at most `step` (z = 0); true once within `stopAt`.
bool StepTowards(engine::SceneObject* self, Vec2 to, float step, float stopAt) {
  const Vec3 p = self->Position();
  const float dx = to.x - p.x, dy = to.y - p.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Distance is tested before moving, which also keeps a zero distance away from the divisions
  // below. A step that lands exactly on the goal still returns false; arrival is reported by the
  // next call. With 0.3 left, a step of 2 and stopAt 0.1, this call jumps to the goal and the next
  // one returns true.
  if (d <= stopAt) return true;
  if (d <= step) {
    self->SetPosition({to.x, to.y, 0});
  } else {
    self->SetPosition({p.x + dx / d * step, p.y + dy / d * step, 0});
  }
  return false;
}

}  // namespace

// Maps a schedule entry to its routine and returns without waiting for the attack to finish. None
// returns false and leaves currentAttack alone. A true result only says that a routine was
// started: one that finds no points to move to ends at once, yet is still recorded as the current
// attack.
bool BOSS_1::StartAttack(Attacks a) {
  switch (a) {
    case Attacks::None:
      return false;
    case Attacks::Disappear:
      DisappearShowAction();
      break;
    case Attacks::ThrowStone:
      ThrowStoneCoAction();
      break;
    case Attacks::SpeedAttack:
      SpeedAttackCoAction();
      break;
    case Attacks::SuperAttack:
      SuperAttackCoAction();
      break;
    case Attacks::FallingObjAttack:
      FallingObjectAttackCoAction();
      break;
    case Attacks::FlyingAttack:
      FlyingAttackCoAction(false, false);
      break;
    case Attacks::FlyingThrow:
      FlyingAttackCoAction(true, false);
      break;
    case Attacks::FlyingSpreadBullet:
      FlyingAttackCoAction(false, true);
      break;
    case Attacks::TornadoAttack:
      TORNADOAttackCoAction();
      break;
    case Attacks::Boomerang:
      BoomerangAttackCoAction();
      break;
  }
  currentAttack = a;
  return true;
}

void BOSS_1::DisappearShowAction() {
  StartRoutine(DisappearCo());
}
void BOSS_1::ThrowStoneCoAction() {
  StartRoutine(ThrowCo());
}
void BOSS_1::SpeedAttackCoAction() {
  StartRoutine(SpeedAttackCo());
}
void BOSS_1::SuperAttackCoAction() {
  StartRoutine(SuperAttackCo());
}
void BOSS_1::FallingObjectAttackCoAction() {
  StartRoutine(FallingObjectAttackCo());
}
void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
  StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}
void BOSS_1::TORNADOAttackCoAction() {
  StartRoutine(TornadoCo());
}
void BOSS_1::BoomerangAttackCoAction() {
  StartRoutine(BoomerangCo());
}

engine::Routine BOSS_1::DisappearCo() {
  // Without a point to reappear at the boss stays where it is (and the schedule moves on).
  if (disappearPoints.empty()) co_return;
  // The flag stays up for the whole second before the jump and drops only once the boss stands at
  // its new point.
  disapearing = true;
  SoundManager::PlaySfx(disappearSound);
  co_await engine::WaitForSeconds(1);
  const Vec3 to = disappearPoints[engine::random::Below(static_cast<int>(disappearPoints.size()))];
  Owner()->SetPosition(to);
  // Speed gathered before the jump must not carry on at the new place.
  velocity = {};
  SoundManager::PlaySfx(disappearSound);
  disapearing = false;
}

// Starts only the sound, the animation and a short idle; the stones themselves come from
// AnimThrowAttack.
engine::Routine BOSS_1::ThrowCo() {
  SoundManager::PlaySfx(throwSound);
  AnimTrigger("Throw");
  IdleDelay(0.2f, 1);
  co_await engine::NextFrame();
}

void BOSS_1::AnimThrowAttack() {
  if (!isDead) LookAtPlayer();
  engine::SceneObject* tpl = Stone.Get();
  if (!tpl) return;
  const engine::SceneObject* ap = attackPoint.Get();
  const Vec3 at = ap ? ap->Position() : Center();
  for (int i = 0; i < speadBullet; ++i) {
    // Tracking stones start stacked 0.5 units apart, so three leave at heights 0, 0.5 and 1 above
    // the throw point; the others share one point.
    const Vec3 p = useTrack ? at + Vec3{0, static_cast<float>(i) * 0.5f, 0} : at;
    engine::SceneObject* stone =
        engine::Engine::Get().Instantiate(*tpl, p, engine::Quat::Identity());
    if (!stone) continue;
    // The first argument fans the stones out around zero using integer division: three stones get
    // 1, 0, -1, and four get 2, 1, 0, -1.
    if (ChasingStone* cs = stone->GetComponent<ChasingStone>())
      cs->Init(static_cast<float>(speadBullet / 2 - i), 0, useTrack);
    engine::Remove(stone, ts_timeToLive);
  }
}

engine::Routine BOSS_1::SpeedAttackCo() {
  SoundManager::PlaySfx(speedAttackSound);
  isAttackSpeed = true;
  // The multiplier holds the dash speed for speedAttackTime seconds and must go back to 1
  // afterwards, or the boss would keep dashing.
  mulSpeed = Speed;
  TrailOn(speedAttackUseGhostFX);
  co_await engine::WaitForSeconds(speedAttackTime);
  isAttackSpeed = false;
  mulSpeed = 1;
  moving = true;
  TrailOn(false);
}

engine::Routine BOSS_1::SuperAttackCo() {
  superAttackCurrentBulletNumber = 0;
  isSuperAttacking = true;
  // The game state is checked again before each wave, so leaving play cuts the series short after
  // the current delay, and the flag below is still cleared.
  while (superAttackCurrentBulletNumber < attackTimes && GamePlaying()) {
    if (engine::SceneObject* tpl = SuperAttackBullet.Get()) {
      // A wave kept in the level (hidden where it falls from) is copied into play there.
      engine::SceneObject* wave =
          engine::Engine::Get().Instantiate(*tpl, tpl->Position(), tpl->Rotation());
      if (wave && !wave->ActiveSelf()) wave->SetActive(true);
    }
    if (useWaveAnimation) AnimTrigger("SuperAttack");
    SoundManager::PlaySfx(superAttackSound);
    co_await engine::WaitForSeconds(delayPerAttack);
    // Counted after the delay, so during a wave's wait the counter holds the number of waves
    // before it.
    ++superAttackCurrentBulletNumber;
  }
  isSuperAttacking = false;
}

engine::Routine BOSS_1::FallingObjectAttackCo() {
  isFallingObjectAttack = true;
  float h = distancePlayerHeadFA;
  if (const Player* p = CurrentPlayer()) {
    const Vec2 from = p->Owner()->Position().xy() + Vec2{0, 1};
    const engine::RaycastHit2D hit = engine::physics::Raycast(from, {0, 1}, 100, layerGround);
    // A ceiling nearer than the wanted height lowers the drop point to 0.6 below the hit. With a
    // wanted height of 5 and a hit at 3, h becomes 2.4; with no hit or no player it stays 5.
    if (hit && hit.distance < distancePlayerHeadFA) h = hit.distance - 0.6f;
  }
  tempFallingBullet = nullptr;
  if (FallingProjectileBullet* tpl = fallingAttackBullet.Get()) {
    tempFallingBullet = engine::Engine::Get().Instantiate(*tpl, Owner()->Position() + Vec3{0, h, 0},
                                                          engine::Quat::Identity());
    if (FallingProjectileBullet* fb = tempFallingBullet.Get())
      fb->Init(numberBulletFA, delayFA, speedFA, spaceFA);
  }
  AnimTrigger("fallingAttack");
  SoundManager::PlaySfx(soundBPrepareFA);
  // The second animation starts 0.1 seconds ahead of the delay given to the projectile. The clamp
  // keeps a delay shorter than that from giving a negative wait.
  co_await engine::WaitForSeconds(std::max(0.0f, delayFA - 0.1f));
  AnimTrigger("fallingAttackB");
  SoundManager::PlaySfx(soundAttackFA);
  co_await engine::WaitForSeconds(1);
  isFallingObjectAttack = false;
}

// Serves three attacks that share the flight to a random point: a spread shot, a stone throw, or,
// with both arguments false, a dive at the player. The spread shot wins if both are set. Each
// branch falls through to the common reset at the end, so the flying flags and animation states
// are cleared even when the dive is skipped.
engine::Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
  // Without a point to fly to there is no flight (and the schedule moves on).
  if (flyPoints.empty()) co_return;
  isFlyingAttack = true;
  const Vec3 p = flyPoints[engine::random::Below(static_cast<int>(flyPoints.size()))];
  AnimBool("isFlying", true);
  while (true) {
    LookAtPlayer();
    if (StepTowards(Owner(), p.xy(), fly_speed * engine::time::Delta(), 0.1f)) break;
    co_await engine::NextFrame();
  }
  if (throwSpreadBullet) {
    co_await engine::WaitForSeconds(engine::random::Range(0.5f, 2.0f));
    LookAtPlayer();
    AnimTrigger("SkillSpread");
    co_await engine::WaitForSeconds(engine::random::Range(0.5f, 1.0f));
  } else if (throwStone) {
    co_await engine::WaitForSeconds(engine::random::Range(0.5f, 2.0f));
    LookAtPlayer();
    // Runs alongside this routine rather than being awaited; the random wait below keeps the boss
    // in the air meanwhile.
    StartRoutine(ThrowCo());
    co_await engine::WaitForSeconds(engine::random::Range(0.5f, 1.0f));
  } else {
    isFlyingAttackPrepare = true;
    SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.7f);
    if (engine::SceneObject* tpl = FlyingAttackBeginFX.Get())
      engine::Engine::Get().Instantiate(*tpl, Center(), engine::Quat::Identity());
    co_await engine::WaitForSeconds(waitingBeforeAttack);
    // The player is looked up after the preparation wait, since it may have gone or stopped
    // playing by then; in that case there is no dive.
    const Player* player = CurrentPlayer();
    if (player && player->isPlaying) {
      LookAtPlayer();
      Vec2 target = player->Owner()->Position().xy();
      if (const engine::BoxCollider* box = player->Owner()->GetComponent<engine::BoxCollider>())
        target = box->GetBounds().Center();
      const Vec2 from = Center().xy();
      const Vec2 d{target.x - from.x, target.y - from.y};
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      // A player exactly at the boss's centre gives no direction to divide by, so the ray is
      // skipped and the target stays the player's centre.
      if (len > 0.00001f) {
        const engine::RaycastHit2D hit =
            engine::physics::Raycast(from, {d.x / len, d.y / len}, 100, PlayerMask());
        // The ray pulls the aim from the middle of the player to the point where its collider is
        // first met. The target is then fixed, so a player who moves during the dive can dodge it.
        if (hit) target = hit.point;
      }
      targetFlyingAttack = target;
      SoundManager::PlaySfx(airAttackSound);
      AnimBool("isFlyingAttack", true);
      if (engine::SceneObject* fx = FlyingAttackDurationFX.Get()) fx->SetActive(true);
      // The dive moves the boss's centre onto the target.
      const Vec3 offset = Owner()->Position() - Center();
      const Vec2 goal{target.x + offset.x, target.y + offset.y};
      while (!StepTowards(Owner(), goal, flyAttackSpeed * engine::time::Delta(), 0.5f))
        co_await engine::NextFrame();
      if (engine::SceneObject* tpl = FlyingAttackEndFX.Get())
        engine::Engine::Get().Instantiate(*tpl, Center(), engine::Quat::Identity());
      if (engine::SceneObject* fx = FlyingAttackDurationFX.Get()) fx->SetActive(false);
      SoundManager::PlaySfx(soundFlyingAttackExplosion);
      const Vec2 c = Center().xy();
      // The dive stops within 0.5 of its goal, so the circle of radius 1 around the centre still
      // covers the target point. A player outside it takes no damage.
      if (engine::physics::OverlapCircle(c, 1, PlayerMask())) HitPlayer(flyingAttackDamage, c);
    }
  }
  AnimBool("isFlying", false);
  AnimBool("isFlyingAttack", false);
  velocity = {};
  isFlyingAttack = false;
  isFlyingAttackPrepare = false;
}

void BOSS_1::AnimSpreadAttack() {
  SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
  if (engine::SceneObject* tpl = spreadBullet.Get()) fight::TakeCopy(tpl, Owner()->Position().xy());
}

// Starts the animation, then holds until AnimTornatoAttack raises TA_allowSpawn. The flag is
// lowered only at the end, which makes the next tornado attack wait for its own animation event.
engine::Routine BOSS_1::TornadoCo() {
  isTornadoAttacking = true;
  AnimTrigger(TA_Trigger);
  while (!TA_allowSpawn) co_await engine::NextFrame();
  for (int i = 0; i < TA_numberOfTornado; ++i) {
    if (TornadoBullet* tpl = TA_Tornado.Get()) {
      // The template is kept inactive so that the burst leaves with this attack's settings.
      TornadoBullet* t = engine::Engine::Get().Instantiate(
          *tpl, Owner()->Position() + Vec3{0, -0.2f, 0}, engine::Quat::Identity());
      if (t) {
        // Settings go in before activation, so the tornado's first active moment already has this
        // attack's direction, damage and speed.
        t->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
        if (!t->Owner()->ActiveSelf()) t->Owner()->SetActive(true);
      }
    }
    co_await engine::WaitForSeconds(TA_timneDelayTornado);
  }
  co_await engine::WaitForSeconds(1);
  isTornadoAttacking = false;
  TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
  // An event arriving after death must neither release tornadoes nor shake the camera.
  if (isDead) return;
  TA_allowSpawn = true;
  if (TA_earthQuakeFX) CameraPlay::EarthQuakeShake();
  SoundManager::PlaySfx(TA_sound);
}

engine::Routine BOSS_1::BoomerangCo() {
  isBoomerangeAttacking = true;
  AnimBool("boomerangAttack", true);
  velocity.x = 0;
  // Cleared before waiting, so an event left over from earlier cannot release the boomerang ahead
  // of this throw's animation.
  allowThrowObject = false;
  while (!allowThrowObject) co_await engine::NextFrame();
  allowThrowObject = false;
  SoundManager::PlaySfx(BA_soundBegin);
  engine::SceneObject* sp = BA_startPoint.Get();
  const Vec3 start0 = sp ? sp->Position() : Center();
  if (engine::SceneObject* tpl = BA_bullet.Get())
    _BA_bullet = engine::Engine::Get().Instantiate(*tpl, start0, engine::Quat::Identity());
  const float side = isFacingRight() ? 1.0f : -1.0f;
  const Vec3 target = start0 + Vec3{side * BA_distance, 0, 0};
  float phase = 0;
  while (true) {
    phase += BA_bulletSpeed * engine::time::Delta();
    // The phase runs from 0 to 180 degrees, out and back, so BA_bulletSpeed is in degrees per
    // second: at 90 the trip takes two seconds.
    if (phase >= 180) break;
    // The start is read again each frame while the far end stays fixed, so the boomerang returns
    // to where the boss is now, not to where it threw from.
    const Vec3 start = sp ? sp->Position() : Center();
    // The sine gives the share of the way out: with a distance of 6 and an unmoved start, 30
    // degrees puts it 3 units away, 90 degrees 6, and 150 degrees 3 again.
    const float k = std::clamp(std::sin(phase * kDegToRad), 0.0f, 1.0f);
    if (engine::SceneObject* b = _BA_bullet.Get())
      b->SetPosition({start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k, 0});
    co_await engine::NextFrame();
  }
  RemoveBoomerang();
  isBoomerangeAttacking = false;
  AnimBool("boomerangAttack", false);
  SoundManager::PlaySfx(BA_soundEnd);
  velocity.x = 0;
}

void BOSS_1::AnimBoomerang() {
  // Releases the wait in BoomerangCo, which lowers the flag again as soon as it sees it.
  allowThrowObject = true;
}

}  // namespace game
