/*
 * Runs the boss's fight: walking, punching, taking hits, dying and resetting on game over. Play()
 * starts StartCo, which sets up a health bar and, half a second later, lets the boss walk and
 * starts the attack schedule. Each frame OnUpdate works out velocity and OnLateUpdate then moves
 * the body by it. Special attacks are tracked by boolean flags: while one that HeldBySpecialAttack
 * tests is set, OnUpdate holds the boss still. Die and IGameOver stop the routines midway, so they
 * must put the flags back themselves.
 */
#include "game/bosses/first_boss/boss_1.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/first_boss/boss_1_attack_order.h"
#include "game/bosses/first_boss/boss_healthbar.h"
#include "game/camera/camera_follow.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/projectiles/falling_projectile_bullet.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/health_bar_enemy_new.h"
#include "game/enemies/smart/check_target_helper.h"
#include "game/input/controller_input.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"
#include "game/ui/hud/menu_manager.h"
#include "game/util/ghost_sprites.h"
#include "game/util/smooth_damp.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// These names end up in the state dump as "attack". A value outside the enum falls through the
// switch to "None".
const char* AttackName(Attacks a) {
  switch (a) {
    case Attacks::None:
      return "None";
    case Attacks::Disappear:
      return "Disappear";
    case Attacks::ThrowStone:
      return "ThrowStone";
    case Attacks::SpeedAttack:
      return "SpeedAttack";
    case Attacks::SuperAttack:
      return "SuperAttack";
    case Attacks::FallingObjAttack:
      return "FallingObjAttack";
    case Attacks::FlyingAttack:
      return "FlyingAttack";
    case Attacks::FlyingThrow:
      return "FlyingThrow";
    case Attacks::FlyingSpreadBullet:
      return "FlyingSpreadBullet";
    case Attacks::TornadoAttack:
      return "TornadoAttack";
    case Attacks::Boomerang:
      return "Boomerang";
  }
  return "None";
}

// Returns the world positions of the active objects under the group; a null group gives an empty
// list. An inactive object drops its whole subtree, and a child lying exactly on the group's
// position is left out too.
std::vector<Vec3> BOSS_1::CollectPoints(engine::SceneObject* group) {
  std::vector<Vec3> points;
  if (!group) return points;
  const Vec3 own = group->Position();
  // Depth first in hierarchy order; the group itself sits on its own position and is skipped.
  std::vector<engine::SceneObject*> stack{group};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    const Vec3 p = o->Position();
    if (!(p.x == own.x && p.y == own.y && p.z == own.z)) points.push_back(p);
    const auto& ch = o->Children();
    // Children are pushed in reverse so the first one is popped first. With children A (holding
    // A1) and B, the stack gets B then A, and the points come out as A, A1, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  // The points stay where they are while the boss moves.
  group->SetParent(nullptr, true);
  return points;
}

// Fills in the references that content left empty from the boss's own object. The sprite's
// material is kept in objMat, which blinking, death and game over later use to undo the white
// flash.
void BOSS_1::OnStart() {
  started_ = true;
  if (!boss1AttackOrder) boss1AttackOrder = GetComponent<Boss1AttackOrder>();
  if (!controller) controller = GetComponent<Controller2D>();
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
  if (!characterImage) characterImage = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* img = characterImage.Get()) objMat = img->material;
  _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
  currentHealth = health;
  if (engine::SceneObject* fx = FlyingAttackDurationFX.Get()) fx->SetActive(false);
  if (!ghostSprite) ghostSprite = GetComponent<GhostSprites>();
  TrailOn(false);
  flyPoints = CollectPoints(flyPointGroup.Get());
  if (disappearPointGroup) disappearPoints = CollectPoints(disappearPointGroup.Get());
}

// Starts the fight once; further calls do nothing. If it runs before OnStart, currentHealth would
// still be its initial 0, so it is filled here.
void BOSS_1::Play() {
  if (isPlaying) return;
  isPlaying = true;
  if (!started_) currentHealth = health;
  StartRoutine(StartCo());
}

// A SUPER_ENEMY gets its own bar made from the "HealthBar" template, while a BOSS uses the shared
// BossHealthbar. Walking and the schedule begin only after the 0.5 s show-up.
engine::Routine BOSS_1::StartCo() {
  if (bossType == BOSSTYPE::SUPER_ENEMY) {
    engine::ContentPack* pack = engine::ContentPack::Current();
    if (engine::SceneObject* tpl = pack ? pack->LoadTemplate("HealthBar") : nullptr) {
      engine::SceneObject* bar =
          engine::Engine::Get().Instantiate(*tpl, Owner()->Position(), engine::Quat::Identity());
      if (bar) healthBar = bar->GetComponent<HealthBarEnemyNew>();
      if (HealthBarEnemyNew* hb = healthBar.Get())
        hb->Init(Owner(), Vec3{healthBarOffset.x, healthBarOffset.y, 0});
    }
  } else if (BossHealthbar* bar = BossHealthbar::Instance.Get()) {
    bar->Init(bossIcon, health);
  }
  SoundManager::PlaySfx(showupSound);
  AnimTrigger("showup");
  co_await engine::WaitForSeconds(0.5f);
  moving = true;
  if (Boss1AttackOrder* order = boss1AttackOrder.Get()) order->Play();
}

bool BOSS_1::HeldBySpecialAttack() const {
  return disapearing || isSuperAttacking || isFallingObjectAttack || isFlyingAttack ||
         isTornadoAttacking || isBoomerangeAttacking;
}

// Gates the punch and the "hit" animation. It tests the same six flags as HeldBySpecialAttack, so
// a new holding attack has to be added to both.
bool BOSS_1::isDoingOtherAttacking() const {
  return isFlyingAttack || isFallingObjectAttack || isSuperAttacking || disapearing ||
         isTornadoAttacking || isBoomerangeAttacking;
}

void BOSS_1::OnUpdate() {
  if (engine::Animator* a = anim.Get()) a->SetFloat(speedId_.Of(*a)[0], std::fabs(velocity.x));
  const float dt = engine::time::Delta();
  GameManager* gm = GameManager::Instance.Get();
  Player* player = CurrentPlayer();
  const bool playing = gm && gm->State == GameState::Playing;
  if (!isPlaying) {
    // Before the fight the boss only stands on its ground.
    velocity.x = 0;
    if (playing) velocity.y -= gravity * dt;
    return;
  }
  // Only horizontal speed is cleared here, and no gravity is added while the boss is held. During
  // the super attack it still turns to follow the player.
  if (isDead || !playing || HeldBySpecialAttack()) {
    velocity.x = 0;
    if (isSuperAttacking && !isDead) LookAtPlayer();
    return;
  }

  // Says whether the boss may walk this frame. Without a target in sight it may not, and
  // isPlayerInRange goes false, which also keeps the schedule from starting its next attack.
  bool permitted = true;
  if (moving) {
    CheckTargetHelper* sensor = checkTargetHelper.Get();
    engine::SceneObject* target = sensor ? sensor->CheckTarget(1) : nullptr;
    if (!target) {
      isPlayerInRange = false;
      permitted = false;
    } else {
      isPlayerInRange = true;
      const float dx = std::fabs(target->Position().x - Owner()->Position().x);
      const bool targetGrounded = player && player->isGrounded();
      // A player in the air within 0.3 units stops the boss without turning it, though a knockback
      // may still carry it. A grounded player at 0.2 units passes both tests, so the boss faces
      // and approaches them; at 0.1 or less it stops.
      if (dx < 0.3f && !targetGrounded) {
        permitted = isKnockingBack;
      } else if (dx <= 0.1f) {
        permitted = false;
      } else {
        const bool playerRight = target->Position().x > Owner()->Position().x;
        if (playerRight != isFacingRight()) Flip();
      }
    }
  }

  // Auto punches need more than MA_rate seconds since the last one; ME_LastAttack starts at -1000,
  // so the first is ready at once. OnlySpeedAttack punches just during the dash and skips the
  // rate, leaving MeleeAttack's own isMeleeAttacking test to space them.
  const bool punchAllowed =
      (!isKnockingBack && !isMeleeAttacking && engine::time::Now() > ME_LastAttack + MA_rate &&
       punchType == PUNCHTYPE::Auto && !isDoingOtherAttacking()) ||
      (punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed);
  if (punchAllowed && PunchTouches(nullptr)) {
    MeleeAttack();
    IdleDelay(1, 3);
  }

  const Controller2D* c = controller.Get();
  const bool grounded = c && c->collisions.below;
  // Eases towards the walking speed instead of jumping to it, more slowly in the air (0.2) than on
  // the ground (0.1). With speed 1, mulSpeed 1 and facing left, the target is -1.
  if (moving)
    velocity.x = SmoothDamp(velocity.x, _direction.x * speed * mulSpeed, velocityXSmoothing,
                            grounded ? 0.1f : 0.2f, dt);
  else
    velocity.x = 0;
  velocity.y -= gravity * dt;
  // Comes after the smoothing so that a forbidden walk gives exactly zero, while gravity in
  // velocity.y is kept.
  if (!permitted || !moving) velocity.x = 0;
}

void BOSS_1::OnLateUpdate() {
  if (isDead) return;
  // Cancels gravity and any knockback speed while a flying attack runs.
  if (isFlyingAttack) velocity = {};
  Controller2D* c = controller.Get();
  if (!c) return;
  if (const CameraFollow* cam = CameraFollow::Instance.Get()) {
    if (const engine::BoxCollider* box = c->boxcollider.Get()) {
      const engine::Bounds2 b = box->GetBounds();
      // Only speed leading out of the camera limits is removed, so a boss already past an edge can
      // still walk back in.
      if (b.min.x < cam->_min.x && velocity.x < 0) velocity.x = 0;
      if (b.max.x > cam->_max.x && velocity.x > 0) velocity.x = 0;
    }
  }
  const float dt = engine::time::Delta();
  c->Move(Vec3{velocity.x * dt, velocity.y * dt, 0}, false);
  // Without this reset gravity would pile up while standing: at 35 units/s², one second on the
  // ground would leave a fall speed of 35 for the next ledge.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

engine::LayerMask BOSS_1::PlayerMask() const {
  return Layers().player >= 0 ? engine::LayerMask::Bit(Layers().player) : engine::LayerMask{};
}

Vec3 BOSS_1::Center() const {
  const engine::SceneObject* c = centerPoint.Get();
  return c ? c->Position() : Owner()->Position();
}

// Tests a circle around MeleePoint, or around the boss if there is none. hitPoint receives the
// circle's centre, not the contact point, and stays untouched on a miss.
bool BOSS_1::PunchTouches(Vec2* hitPoint) const {
  const engine::SceneObject* mp = MeleePoint.Get();
  const Vec2 at = (mp ? mp->Position() : Owner()->Position()).xy();
  engine::Collider* hit = engine::physics::OverlapCircle(at, meleeDamageZone, PlayerMask());
  if (hit && hitPoint) *hitPoint = at;
  return hit != nullptr;
}

void BOSS_1::HitPlayer(int damage, Vec2 hitPoint) {
  if (Player* p = CurrentPlayer())
    p->TakeDamage(static_cast<float>(damage), Vec2{0, 3}, Owner(), Vec3{hitPoint.x, hitPoint.y, 0});
}

// Starts the punch animation and its effect but deals no damage; that happens in AnimMeleeAttack.
void BOSS_1::MeleeAttack() {
  if (isMeleeAttacking) return;
  isMeleeAttacking = true;
  ME_LastAttack = static_cast<float>(engine::time::Now());
  AnimTrigger(animMeleeAttackTrigger);
  if (engine::SceneObject* tpl = comboFX.Get()) {
    const engine::SceneObject* mp = MeleePoint.Get();
    const Vec3 at = mp ? mp->Position() : Owner()->Position();
    if (engine::SceneObject* fx =
            engine::Engine::Get().Instantiate(*tpl, at, engine::Quat::Identity())) {
      // The mirror sign combines facing and reverseFX: facing left with reverseFX gives -1 * -1 =
      // 1. Taking the absolute scale keeps a template that is already mirrored from flipping the
      // result.
      const float sx = (isFacingRight() ? 1.0f : -1.0f) * (reverseFX ? -1.0f : 1.0f);
      const Vec3 s = fx->LocalScale();
      fx->SetLocalScale({sx * std::fabs(s.x), s.y, s.z});
    }
  }
  // isMeleeAttacking lasts one second from here. It blocks a second punch, and the schedule waits
  // for it to clear before its next attack.
  Invoke("FinishMeleeAttack", 1);
}

// Range is tested again at the moment of the blow, so a player who has left the circle since the
// punch began is not hurt. The sound plays either way.
void BOSS_1::AnimMeleeAttack() {
  Vec2 at;
  if (PunchTouches(&at)) HitPlayer(givePlayerDamage, at);
  SoundManager::PlaySfx(attackSound);
}

void BOSS_1::IdleDelay(float min, float max) {
  if (isKnockingBack) return;
  StartRoutine(IdleDelayCo(min, max));
}

// Pauses walking for a random time, 1 to 3 s after a punch. A knockback can end the pause early,
// since KnockBackCo sets moving.
engine::Routine BOSS_1::IdleDelayCo(float min, float max) {
  moving = false;
  co_await engine::WaitForSeconds(engine::random::Range(min, max));
  moving = true;
}

// moving has to be true here, because OnUpdate zeroes velocity.x while it is false and the push
// would be lost.
engine::Routine BOSS_1::KnockBackCo() {
  moving = true;
  isKnockingBack = true;
  co_await engine::WaitForSeconds(0.3f);
  isKnockingBack = false;
}

// Hits are ignored before the fight, after death, while disappearing and while preparing a flying
// attack. The health bar is updated before the death check, so it also shows the final blow.
void BOSS_1::TakeDamage(float damage, Vec2 /*force*/, engine::SceneObject* /*instigator*/,
                        Vec3 /*hitPoint*/) {
  if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
  // Health never shows below zero: an overkill hit leaves the boss at 0.
  currentHealth = std::max(0, fight::LoseHealth(currentHealth, damage));
  isDead = currentHealth <= 0;
  if (bossType == BOSSTYPE::BOSS) {
    BossHealthbar::UpdateHealth(currentHealth);
  } else if (HealthBarEnemyNew* hb = healthBar.Get()) {
    hb->UpdateValue(health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health)
                               : 0.0f);
  }
  if (isDead) {
    Die();
    return;
  }
  if (!isMeleeAttacking && !isDoingOtherAttacking()) AnimTrigger("hit");
  StartRoutine(BlinkCo());
  SoundManager::PlaySfx(hurtSound, 0.7f);
  // These two attacks take the damage and the flash but are not pushed out of place.
  if (isFlyingAttack || isFallingObjectAttack) return;
  const Player* p = CurrentPlayer();
  // Pushes away from the player: a boss at x = 2 with the player at x = 5 gets side -1, so with
  // forceKnockBack 20 its velocity.x becomes -20.
  const float side = p && Owner()->Position().x <= p->Owner()->Position().x ? -1.0f : 1.0f;
  velocity = {std::fabs(forceKnockBack) * side, 0, 0};
  StartRoutine(KnockBackCo());
}

engine::Routine BOSS_1::BlinkCo() {
  isBlinking = true;
  // One white and normal cycle takes 0.4 s, and the count is cut to a whole number: blinking 1.5
  // gives 3.75, so 3 cycles or 1.2 s.
  const int n = static_cast<int>(blinking * 0.5f / 0.2f);
  for (int i = 0; i < n; ++i) {
    if (engine::SpriteRenderer* img = characterImage.Get()) img->material = whiteMaterial;
    co_await engine::WaitForSeconds(0.2f);
    if (engine::SpriteRenderer* img = characterImage.Get()) img->material = objMat;
    co_await engine::WaitForSeconds(0.2f);
  }
  if (engine::SpriteRenderer* img = characterImage.Get()) img->material = objMat;
  isBlinking = false;
}

void BOSS_1::RemoveBoomerang() {
  if (engine::SceneObject* b = _BA_bullet.Get()) engine::Remove(b);
  _BA_bullet = nullptr;
}

// Ends everything in progress, then plays one of two deaths. StopAllRoutines and CancelInvoke must
// come before the new routine or Invoke below, or they would cancel the death itself.
void BOSS_1::Die() {
  StopAllRoutines();
  if (MenuManager* menu = MenuManager::Instance.Get()) menu->HideController();
  // Has to run before the flags are cleared, as it relies on isFallingObjectAttack to know that
  // bullets may be around.
  if (isFallingObjectAttack)
    if (FallingProjectileBullet* fb = tempFallingBullet.Get()) fb->RemoveAllBullets();
  CancelInvoke();
  disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
  isFlyingAttack = isFlyingAttackPrepare = false;
  isTornadoAttacking = isBoomerangeAttacking = isMeleeAttacking = false;
  currentAttack = Attacks::None;
  TrailOn(false);
  isBlinking = false;
  if (engine::SpriteRenderer* img = characterImage.Get()) img->material = objMat;
  if (engine::SceneObject* fx = FlyingAttackDurationFX.Get()) fx->SetActive(false);
  RemoveBoomerang();
  AnimBool("isDead", true);
  // The body stays where it died although its colliders are off, because OnLateUpdate stops moving
  // it once isDead is set.
  for (engine::BoxCollider* b : Owner()->GetComponents<engine::BoxCollider>()) b->SetEnabled(false);
  for (engine::CircleCollider* b : Owner()->GetComponents<engine::CircleCollider>())
    b->SetEnabled(false);
  // A SUPER_ENEMY takes the short death whatever its deadBehavior says, so it never finishes the
  // level.
  if (deadBehavior == DEAD_BEHAIVIOR::None || bossType == BOSSTYPE::SUPER_ENEMY) {
    AnimTrigger("die");
    Invoke("DisableBoss", 2);
    SoundManager::PlaySfx(deadSound);
  } else {
    StartRoutine(LongDeathCo());
  }
}

// After a one second pause, seven explosions go off half a second apart, and the level finishes
// about 4.5 s after death. With dieExplosionSize (2, 3) each lands up to 2 units to either side
// and up to 3 above the boss.
engine::Routine BOSS_1::LongDeathCo() {
  if (SoundManager* sm = SoundManager::Instance.Get()) sm->PauseMusic(true);
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove(0);
  co_await engine::WaitForSeconds(1);
  for (int i = 0; i < 7; ++i) {
    const Vec3 me = Owner()->Position();
    const Vec3 at{me.x + engine::random::Range(-dieExplosionSize.x, dieExplosionSize.x),
                  me.y + engine::random::Range(0.0f, dieExplosionSize.y), 0};
    if (engine::SceneObject* tpl = dieExplosionFX.Get())
      engine::Engine::Get().Instantiate(*tpl, at, engine::Quat::Identity());
    SoundManager::PlaySfx(dieExplosionSound);
    CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    // The fourth explosion, about 2.5 s in, starts the white screen that is hidden again after the
    // last one.
    if (i == 3)
      if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Show(2, {1, 1, 1, 1});
    co_await engine::WaitForSeconds(0.5f);
  }
  if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Hide(1);
  if (GameManager* gm = GameManager::Instance.Get()) gm->GameFinish();
  Owner()->SetActive(false);
}

void BOSS_1::DisableBoss() {
  if (engine::SceneObject* tpl = deadFX.Get())
    engine::Engine::Get().Instantiate(*tpl, Owner()->Position(), engine::Quat::Identity());
  SoundManager::PlaySfx(soundDestroy);
  Owner()->SetActive(false);
}

// Stops the attacks and returns a living boss to plain walking. Each block undoes what a routine
// would have undone at its own end.
void BOSS_1::IGameOver() {
  RemoveBoomerang();
  StopAllRoutines();
  isFallingObjectAttack = isSuperAttacking = disapearing = isFlyingAttack = false;
  // Routines that were stopped leave nothing half done: the hover and the dash end too.
  isFlyingAttackPrepare = false;
  if (isAttackSpeed) {
    isAttackSpeed = false;
    mulSpeed = 1;
    TrailOn(false);
  }
  // A stopped IdleDelayCo would otherwise leave moving false and the boss standing.
  if (!isDead) moving = true;
  isKnockingBack = false;
  AnimBool("isFlying", false);
  AnimBool("isFlyingAttack", false);
  if (engine::SceneObject* fx = FlyingAttackDurationFX.Get()) fx->SetActive(false);
  if (isBoomerangeAttacking) {
    isBoomerangeAttacking = false;
    AnimBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    velocity.x = 0;
  }
  if (isTornadoAttacking) {
    isTornadoAttacking = false;
    TA_allowSpawn = false;
  }
  // BlinkCo may have been stopped while the sprite was white, so the normal material is put back.
  if (isBlinking) {
    isBlinking = false;
    if (engine::SpriteRenderer* img = characterImage.Get()) img->material = objMat;
  }
  currentAttack = Attacks::None;
}

// Facing is read from the rotation's quaternion: a turn of 0 degrees has y = 0, and a turn of 180
// degrees has y = 1. Rotations other than those set by Flip could break this test.
bool BOSS_1::isFacingRight() const {
  return Owner()->Rotation().y == 0;
}

// Walking uses _direction and facing uses the rotation, so both are turned together here.
void BOSS_1::Flip() {
  _direction = Vec2{-_direction.x, -_direction.y};
  Owner()->SetRotation(engine::Quat::Euler(0, isFacingRight() ? 180.0f : 0.0f, 0));
}

// Does nothing when the player is at exactly the same x, so the boss keeps its facing.
void BOSS_1::LookAtPlayer() {
  const Player* p = CurrentPlayer();
  if (!p) return;
  const float px = p->Owner()->Position().x, me = Owner()->Position().x;
  if ((isFacingRight() && px < me) || (!isFacingRight() && px > me)) Flip();
}

void BOSS_1::SetMoving(bool /*move*/) {
  velocity.x = 0;
}

void BOSS_1::TrailOn(bool on) {
  if (GhostSprites* g = ghostSprite.Get()) g->allowGhost = on;
}

void BOSS_1::AnimTrigger(const std::string& name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void BOSS_1::AnimBool(const char* name, bool value) {
  if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

}  // namespace game
