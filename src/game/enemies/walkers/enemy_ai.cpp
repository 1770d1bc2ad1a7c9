/*
 * Runs a walker in two passes per frame: OnUpdate picks the direction and fires, then OnLateUpdate
 * turns that direction into velocity and moves the body through Controller2D, whose collision
 * flags feed the next OnUpdate. A hit travels from TakeDamage through HitEvent to PushBack, which
 * calls Dead when isDead is set. The knock-back clears isPlaying to hold off walking and shooting,
 * while gravity and movement go on. A respawn uses the position and scale saved in OnStart, so
 * OnStart must have run first.
 */
#include "game/enemies/walkers/enemy_ai.h"
#include "game/enemies/defeated_enemies.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"
#include "game/level/mechanisms/block.h"
#include "game/player/player.h"
#include "game/util/smooth_damp.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

bool EnemyAI::GamePlaying() {
  GameManager* gm = GameManager::Instance.Get();
  return gm && gm->State == GameState::Playing;
}

void EnemyAI::OnStart() {
  controller = GetComponent<Controller2D>();
  _direction = {-1, 0};
  engine::SceneObject* self = Owner();
  const Vec3 p = self->Position();
  _startPosition = p.xy();
  _startScale = self->LocalScale().xy();
  _fireIn = fireRate;
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  isPlaying = true;
  isSocking = false;
  // Turns distances into world positions: a start at x = 10 with the defaults 2 and 3 patrols from
  // 8 to 13.
  _patrolLimitLeft = p.x - patrolLimitLeft;
  _patrolLimitRight = p.x + patrolLimitRight;
  velocity = {};
}

// Mirrors the current scale rather than setting a side, so the art must face left at start to
// match the direction set in OnStart.
void EnemyAI::Turn() {
  velocity.x = 0;
  _direction = Vec2{-_direction.x, -_direction.y};
  engine::SceneObject* self = Owner();
  Vec3 s = self->LocalScale();
  s.x = -s.x;
  self->SetLocalScale(s);
}

void EnemyAI::OnUpdate() {
  if (!GamePlaying() || !isPlaying || isSocking) return;
  _fireIn -= engine::time::Delta();

  Controller2D* c = controller.Get();
  if (c) {
    const float x = Owner()->Position().x;
    const bool right = _direction.x > 0;
    bool turn = (right && c->collisions.right) || (!right && c->collisions.left);
    // Ledges count only while grounded; in the air there is no ground ahead and the walker could
    // flip every frame.
    if (!turn && !ignoreCheckGroundAhead && c->collisions.below && !c->isGrounedAhead(right))
      turn = true;
    // Only the limit ahead is tested. At x = 13.1 with limit 13 a right-walker turns once, and the
    // next frame, still beyond 13, it keeps walking left.
    if (!turn && usePatrol &&
        ((right && x > _patrolLimitRight) || (!right && x <= _patrolLimitLeft)))
      turn = true;
    if (turn) Turn();
  }

  if (isUseProjectile) {
    engine::SceneObject* from = PointSpawn.Get();
    if (!from) from = Owner();
    engine::RaycastHit2D hit =
        engine::physics::Raycast(from->Position().xy(), _direction, detectDistance, shootableLayer);
    if (hit && hit.Object()->GetComponent<Player>()) FireProjectile();
  }
}

void EnemyAI::FireProjectile() {
  // Checked here because content can also call this method by name. _fireIn starts at fireRate, so
  // the first shot waits a full interval too.
  if (_fireIn > 0) return;
  _fireIn = fireRate;
  engine::SceneObject* tpl = projectile.Get();
  if (!tpl) return;
  engine::SceneObject* from = PointSpawn.Get();
  if (!from) from = Owner();
  engine::SceneObject* shot =
      engine::Engine::Get().Instantiate(*tpl, from->Position(), engine::Quat::Identity());
  if (!shot) return;
  if (Projectile* p = shot->GetComponent<Projectile>())
    p->Initialize(Owner(), _direction, Vec2{0, 0}, false, false, 0.0f);
}

void EnemyAI::OnLateUpdate() {
  if (!GamePlaying()) return;
  Player* player = CurrentPlayer();
  if (!player || !player->isPlaying) return;
  Controller2D* c = controller.Get();
  const float dt = engine::time::Delta();
  const bool grounded = c && c->collisions.below;
  // Skipped during a knock-back, which would otherwise be pulled back to walking speed. Airborne
  // walkers change speed over 0.2 s instead of 0.1 s.
  if (isPlaying && !isSocking)
    velocity.x = SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                            grounded ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
  // Comes after gravity so that a stopped walker gathers no fall speed.
  if (isStop) velocity = {};
  if (!c) return;
  c->Move(Vec3{velocity.x * dt, velocity.y * dt, 0}, false);
  // Without this, gravity would pile up while standing. With the default 35 and a 0.02 s frame,
  // each grounded frame starts from 0 and presses down at 0.7 units/s.
  if (c->collisions.below || c->collisions.above) velocity.y = 0;
}

void EnemyAI::TakeDamage(float damage, Vec2 force, engine::SceneObject* instigator,
                         Vec3 /*hitPoint*/) {
  if (isDead || !allowDamage) return;
  pushForce = force;
  if (engine::SceneObject* fx = HurtEffect.Get()) fight::TakeCopy(fx, Owner()->Position().xy());
  // Only HealthAmount looks at the damage: health 30 hit twice for 20 goes to 10, then -10 and
  // dies. HitToKill takes one off per hit, whatever its strength.
  if (healthType == HealthType::HealthAmount) {
    currentHealth -= damage;
    if (currentHealth <= 0) isDead = true;
  } else {
    currentHitLeft -= 1;
    if (currentHitLeft <= 0) isDead = true;
  }
  if (instigator && instigator->GetComponent<Block>()) isDead = true;
  HitEvent();
  // A killing hit may have removed the body already (the snail goes at once); a dead walker
  // ignores damage anyway, so only a living one needs the protection.
  if (!isDead) StartRoutine(delayHitCo());
}

// Has to start after HitEvent, whose StopAllRoutines would cancel it.
engine::Routine EnemyAI::delayHitCo() {
  allowDamage = false;
  co_await engine::WaitForSeconds(0.3f);
  allowDamage = true;
}

// Protection ends after 0.3 s but the push lasts 0.35 s, so a second hit can arrive during the
// first push; stopping the old routine keeps it from clearing the new velocity early.
void EnemyAI::HitEvent() {
  fight::PlaySfx(hurtSound, hurtSoundVolume);
  StopAllRoutines();
  StartRoutine(PushBack(0.35f));
}

engine::Routine EnemyAI::PushBack(float delay) {
  isPlaying = false;
  Player* player = CurrentPlayer();
  // The push follows the player's facing, not the instigator's side: a force x of 5 becomes -5
  // when the player's scale x is negative. No player counts as facing right.
  const float facing = player && player->Owner()->LocalScale().x < 0 ? -1.0f : 1.0f;
  velocity = {facing * pushForce.x, pushForce.y, 0};
  if (isDead) {
    Dead();
    co_return;
  }
  co_await engine::WaitForSeconds(delay);
  velocity = {};
  isPlaying = true;
}

void EnemyAI::SetCollidersEnabled(bool enabled) {
  for (engine::BoxCollider* b : Owner()->GetComponents<engine::BoxCollider>())
    b->SetEnabled(enabled);
  for (engine::CircleCollider* b : Owner()->GetComponents<engine::CircleCollider>())
    b->SetEnabled(enabled);
}

// Leaves the object active, so OnLateUpdate still moves the body; MonsterSimpleAI builds its
// falling death on that.
void EnemyAI::Dead() {
  DefeatedEnemies::Note(*Owner(), Kind().name);
  isPlaying = false;
  StopAllRoutines();
  fight::PlaySfx(deadSound, deadSoundVolume);
  engine::Engine& eng = engine::Engine::Get();
  if (engine::SceneObject* fx = DestroyEffect.Get())
    eng.Instantiate(*fx, Owner()->Position(), Owner()->Rotation());
  if (engine::SceneObject* item = spawnItemWhenDead.Get()) {
    engine::SceneObject* at = PointSpawn.Get();
    if (!at) at = Owner();
    eng.Instantiate(*item, at->Position(), at->Rotation());
  }
  SetCollidersEnabled(false);
}

void EnemyAI::OnPlayerRespawnInThisCheckPoint(CheckPoint* /*checkpoint*/, Player* /*player*/) {
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  engine::SceneObject* self = Owner();
  self->SetPosition({_startPosition.x, _startPosition.y, 0});
  self->SetLocalScale({_startScale.x, _startScale.y, 0});
  _direction = {-1, 0};
  isPlaying = true;
  isSocking = false;
  isDead = false;
  // Dead() stopped the hit protection routine, which would otherwise leave it immune.
  allowDamage = true;
  velocity = {};
  self->SetActive(true);
  SetCollidersEnabled(true);
  // Called last, so an override finds the walker active with its state restored.
  OnRespawn();
}

void EnemyAI::OnPlayerContact(CONTACT_POS contactPos, Vec2 hitPoint) {
  fight::OnPlayerContactOf(*this, contactPos, hitPoint);
}

void EnemyAI::OnPlayerContactRight() {
  if (dealDamageToPlayer) DealDamageToPlayer();
}

void EnemyAI::OnPlayerContactLeft() {
  if (dealDamageToPlayer) DealDamageToPlayer();
}

void EnemyAI::DealDamageToPlayer() {
  fight::DealContactDamage(Owner(), makeDamage, rateDamage, nextDamage, ignorePlayerThroughEnemy);
}

// The strings are the names content uses, so renaming one breaks content that sets it. Run-time
// values such as currentHealth are left out.
void EnemyAI::Describe() {
  engine::RegisterEnum<HealthType>("HealthType", {{"HitToKill", 0}, {"HealthAmount", 1}});
  engine::Register<EnemyAI>("EnemyAI")
      .Base<engine::Component>()
      .Field("gravity", &EnemyAI::gravity)
      .Field("pushEnemyBack", &EnemyAI::pushEnemyBack)
      .Field("spawnItemWhenDead", &EnemyAI::spawnItemWhenDead)
      .Field("healthType", &EnemyAI::healthType)
      .Field("maxHitToKill", &EnemyAI::maxHitToKill)
      .Field("health", &EnemyAI::health)
      .Field("HurtEffect", &EnemyAI::HurtEffect)
      .Field("moveSpeed", &EnemyAI::moveSpeed)
      .Field("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead)
      .Field("DestroyEffect", &EnemyAI::DestroyEffect)
      .Field("usePatrol", &EnemyAI::usePatrol)
      .Field("patrolLimitLeft", &EnemyAI::patrolLimitLeft)
      .Field("patrolLimitRight", &EnemyAI::patrolLimitRight)
      .Field("hurtSound", &EnemyAI::hurtSound)
      .Field("hurtSoundVolume", &EnemyAI::hurtSoundVolume)
      .Field("deadSound", &EnemyAI::deadSound)
      .Field("deadSoundVolume", &EnemyAI::deadSoundVolume)
      .Field("isUseProjectile", &EnemyAI::isUseProjectile)
      .Field("shootableLayer", &EnemyAI::shootableLayer)
      .Field("PointSpawn", &EnemyAI::PointSpawn)
      .Field("projectile", &EnemyAI::projectile)
      .Field("fireRate", &EnemyAI::fireRate)
      .Field("detectDistance", &EnemyAI::detectDistance)
      .Field("ignorePlayerThroughEnemy", &EnemyAI::ignorePlayerThroughEnemy)
      .Field("makeDamage", &EnemyAI::makeDamage)
      .Field("rateDamage", &EnemyAI::rateDamage)
      .Field("pushPlayer", &EnemyAI::pushPlayer)
      .Field("canBeKillOnHead", &EnemyAI::canBeKillOnHead)
      .Field("dealDamageToPlayer", &EnemyAI::dealDamageToPlayer)
      .Method("FireProjectile", &EnemyAI::FireProjectile)
      .Method("HitEvent", &EnemyAI::HitEvent)
      .Method("Dead", &EnemyAI::Dead);
}

}  // namespace game
