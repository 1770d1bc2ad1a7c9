/*
 * Holds the state and reactions of an enemy: start-up, noticing the player, losing health, dying
 * and hurting the player on touch. DetectPlayer starts a routine that waits and then picks walking
 * or a rush. Damage comes in through TakeDamage or, while burning or shocked, through
 * CheckDamagePerFrame, and a fatal loss ends in Die or in a direct blow-up. There is no walking or
 * attacking step here; the code sets enemyState, moveSpeed, velocity and gravity. The flag
 * isPlayerDetected_ and the DEATH state keep detection and death from running twice.
 */
#include "game/enemies/enemy.h"
#include "game/enemies/defeated_enemies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/camera/screen_effects/shaking_helper.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/enemies/health_bar_enemy_new.h"
#include "game/player/player.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Gives a random offset on each axis: a halfExtent of {0.5, 0.2} yields x from -0.5 to 0.5 and y
// from -0.2 to 0.2.
Vec2 Spread(Vec2 halfExtent) {
  return {engine::random::Range(-halfExtent.x, halfExtent.x),
          engine::random::Range(-halfExtent.y, halfExtent.y)};
}

}  // namespace

void Enemy::OnEnable() {
  isPlaying = true;
}

void Enemy::OnStart() {
  engine::SceneObject* self = Owner();
  controller = GetComponent<Controller2D>();
  currentHealth = health;
  moveSpeed = walkSpeed;

  const Vec3 p = self->Position();
  // The content gives distances from the start point, which become world x limits here: at x 10, a
  // left of 2 and a right of 3 give 8 and 13. Later movement of the enemy does not shift them.
  _patrolLimitLeft = p.x - patrolLimitLeft;
  _patrolLimitRight = p.x + patrolLimitRight;

  // For a flier this overrides any gravity set in the content, and the controller's own physics is
  // switched off as well.
  if (enemyType == ENEMYTYPE::FLY) {
    if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
    gravity = 0;
  }

  // A reference that is already set is kept; the enemy's own object is searched only for the empty
  // ones.
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!shakingHelper) shakingHelper = GetComponent<ShakingHelper>();
  if (ShakingHelper* s = shakingHelper.Get()) s->SetEnabled(false);
  if (!bomberAttack) bomberAttack = GetComponent<IBomberAttack>();

  if (enemyType == ENEMYTYPE::INWATER) {
    // A circle cast of zero length tests which water overlaps the start position.
    engine::RaycastHit2D hit = engine::physics::CircleCast(p.xy(), 0.1f, Vec2{0, 0}, 0, waterLayer);
    engine::BoxCollider* box = hit ? hit.Object()->GetComponent<engine::BoxCollider>() : nullptr;
    if (box)
      waterLimitUp = box->GetBounds().max.y - 1;
    else
      engine::log::Error("YOU NEED PLACE THIS: " + self->Name() + " TO A WATER ZONE");
  }

  ShowWarningIcon(false);

  // Set before the start action below, because CHASING starts the detection routine, which changes
  // enemyState itself.
  enemyState = ENEMYSTATE::WALK;
  if (startBehavior == STARTBEHAVIOR::JUMPUP) velocity.y = jumpShowUpForce;

  if (startAction == STARTACTION::CHASING) {
    DetectPlayer(0);
  } else if (startAction == STARTACTION::AIMPLAYER) {
    // AIMPLAYER holds the enemy in place through a moveSpeed of 0; enemyState remains WALK.
    moveSpeed = 0;
    allowLookAtPlayer = true;
  }

  if (engine::ParticleSystem* smoke = runSmokeFX.Get()) smoke->SetEmission(false);
}

void Enemy::OnUpdate() {
  if (engine::ParticleSystem* smoke = runSmokeFX.Get()) {
    Controller2D* c = controller.Get();
    // Smoke needs a ground enemy that moves, touches the floor and runs. The exact comparison
    // works as long as moveSpeed is assigned from runSpeed and not calculated.
    smoke->SetEmission(std::fabs(velocity.x) > 0.1f && moveSpeed == runSpeed &&
                       enemyType == ENEMYTYPE::ONGROUND && c && c->collisions.below);
  }

  // The amount is taken off whole in each update, with no scaling by frame time, so it means
  // damage per frame and not per second.
  if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
  if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);

  if (HealthBarEnemyNew* bar = healthBar.Get()) {
    // The bar is never drawn mirrored, whichever way the enemy is scaled.
    engine::SceneObject* barObj = bar->Owner();
    Vec3 s = barObj->LocalScale();
    // Dropping the old sign first makes the result depend on the enemy alone: under an enemy
    // scaled by -1, a bar at 0.8 becomes -0.8 and stays so in later frames instead of flipping
    // back.
    const float x = std::fabs(s.x);
    barObj->SetLocalScale({Owner()->LocalScale().x > 0 ? x : -x, s.y, 0});
  }
}

bool Enemy::isFacingRight() const {
  // Exactly 0 means right; the half turn about y used for facing left gives another value. The
  // test is exact, so even a slight turn about y counts as left.
  return Owner()->Rotation().y == 0;
}

void Enemy::AnimSetTrigger(const std::string& name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
  if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
  if (engine::Animator* a = anim.Get()) a->SetFloat(name, value);
}

void Enemy::ShowWarningIcon(bool shown) {
  if (engine::SceneObject* icon = warningIconDetectPlayer.Get()) icon->SetActive(shown);
}

void Enemy::UpdateHealthBar() {
  // The bar gets a fraction: 25 of 100 gives 0.25. A health of 0 gives 0 instead of a division by
  // zero.
  if (HealthBarEnemyNew* bar = healthBar.Get())
    bar->UpdateValue(health != 0 ? static_cast<float>(currentHealth) / static_cast<float>(health)
                                 : 0.0f);
}

// --- detection ---

void Enemy::DetectPlayer(float delayChase) {
  // Further calls are ignored until the flag is cleared by DismissDetectPlayer, Die or a respawn,
  // so the sound and the routine do not start over while the player stays in view.
  if (isPlayerDetected_) return;
  isPlayerDetected_ = true;
  fight::PlaySfx(soundDetectPlayer);
  StartRoutine(DelayBeforeChasePlayer(delayChase));
}

// Holds the enemy idle under the warning icon for delayChase seconds, then sends it walking or,
// for RushIntoPlayer, aims once at the player's position at that moment and starts the rush. The
// stored direction is not corrected here if the player moves afterwards.
engine::Routine Enemy::DelayBeforeChasePlayer(float delayChase) {
  enemyState = ENEMYSTATE::IDLE;
  ShowWarningIcon(true);
  co_await engine::WaitForSeconds(delayChase);
  ShowWarningIcon(false);
  // An attack begun during the wait keeps its state; setting WALK would cut it off.
  if (enemyState == ENEMYSTATE::ATTACK) co_return;
  enemyState = ENEMYSTATE::WALK;
  if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;

  AnimSetTrigger("rushIntoPlayer");
  engine::SceneObject* self = Owner();
  const Vec2 me = self->Position().xy();
  Player* player = game::CurrentPlayer();
  // With no player the target is the enemy's own position, and the 0.5 added below makes the rush
  // point straight up.
  const Vec2 target = player ? player->Owner()->Position().xy() : me;
  rushIntoPlayerPoint = target + Vec2{0, 0.5f};
  const Vec2 d = rushIntoPlayerPoint - me;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Scales the offset to length 1: a player 3 to the right and 3.5 higher gives d {3, 4}, length 5
  // and direction {0.6, 0.8}. A length near zero gives no direction rather than a division by
  // almost nothing.
  rushIntoPlayerDirection = len > 0.00001f ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
  enemyState = ENEMYSTATE::RUSHINTOPLAYER;
  fight::PlaySfx(soundRushToPlayerAttack);
  const bool right = isFacingRight();
  // Turns only an enemy that faces away: one at x 5 facing right, with the target at x 2, is
  // rotated by 180 degrees.
  if ((right && me.x > target.x) || (!right && me.x < target.x))
    self->SetRotation(engine::Quat::Euler(0, right ? 180.0f : 0.0f, 0));
  // A rush always ends two seconds after it starts, whatever it hit.
  engine::Remove(self, 2);
}

void Enemy::DismissDetectPlayer() {
  // Clears only the flag; a detection routine that is already waiting is not stopped here.
  isPlayerDetected_ = false;
}

// --- damage and death ---

void Enemy::Hit() {
  fight::PlaySfx(soundHit);
  if (hitBehavior == HITBEHAVIOR::ChasePlayer) DetectPlayer(0);
}

void Enemy::TakeDamage(float damage, Vec2 force, engine::SceneObject* /*instigator*/,
                       Vec3 hitPoint) {
  // An enemy that is dead, stopped or removed ignores the hit completely: no health is lost and no
  // effect appears.
  if (isDead || enemyState == ENEMYSTATE::DEATH || isStopping || IsRemoved()) return;
  engine::SceneObject* self = Owner();
  // Stored before death is handled, because Die places the frozen effect at hitPos.
  hitPos = hitPoint.xy();
  knockBackForce = force;
  currentHealth = fight::LoseHealth(currentHealth, damage);

  if (engine::SceneObject* fx = hitFX.Get()) fight::TakeCopy(fx, hitPos + Spread(randomHitPoint));
  if (engine::SceneObject* fx = bloodPuddleFX.Get())
    fight::TakeCopy(fx, self->Position().xy() + Spread(randomBloodPuddlePoint));
  UpdateHealthBar();

  if (currentHealth > 0) {
    Hit();
    return;
  }

  // This branch returns without calling Die, so it has to set the death state and record the enemy
  // itself, and dieFX and soundDie are not played from here. A BOMBER takes it whatever its
  // dieBehavior is.
  if (dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
    // Marked dead so that a second hit in the same frame (a blast reaching two of its
    // colliders) cannot blow it up twice.
    isDead = true;
    enemyState = ENEMYSTATE::DEATH;
    // Recorded ahead of the removal below, while the name and position can still be read.
    DefeatedEnemies::Note(*self, Kind().name);
    // An empty list is ruled out first, as there would be no index to draw. An empty slot that
    // gets drawn simply shows nothing.
    if (!explosionFX.empty()) {
      const int pick = engine::random::Below(static_cast<int>(explosionFX.size()));
      if (engine::SceneObject* fx = explosionFX[pick].Get())
        engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
    }
    if (attackType == ATTACKTYPE::BOMBER)
      if (IBomberAttack* bomber = bomberAttack.Get()) bomber->BlowUp();
    engine::Remove(self);
    return;
  }
  if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
    // The upward throw replaces all present motion, and gravityDie takes the place of the normal
    // gravity. With the controller's physics off, the fall is left to these two values.
    velocity = Vec3{0, deadForce, 0};
    if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
    gravity = gravityDie;
  }
  Die();
}

// Damage from a lasting effect takes a shorter path than TakeDamage: no hit effects, no call to
// Hit, and death leads to Die whatever dieBehavior says.
void Enemy::CheckDamagePerFrame(float damage) {
  // Without this check Die would run again in every frame in which the effect outlasts the enemy.
  if (enemyState == ENEMYSTATE::DEATH) return;
  currentHealth = fight::LoseHealth(currentHealth, damage);
  UpdateHealthBar();
  if (currentHealth <= 0) Die();
}

// Marks the enemy dead and shows what suits the effect it was under. The object is not removed
// here, so its position is still valid for the effects below.
void Enemy::Die() {
  DefeatedEnemies::Note(*Owner(), Kind().name);
  isPlayerDetected_ = false;
  isPlaying = false;
  isDead = true;
  enemyState = ENEMYSTATE::DEATH;
  ShowWarningIcon(false);

  const Vec2 at = Owner()->Position().xy();
  if (engine::SceneObject* fx = dieFX.Get()) fight::TakeCopy(fx, at);
  if (enemyEffect == ENEMYEFFECT::FREEZE)
    if (engine::SceneObject* fx = dieFrozenFX.Get()) fight::TakeCopy(fx, hitPos);
  if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();

  // Death under the EXPLOSION effect scatters debris in place of the death sound.
  if (enemyEffect != ENEMYEFFECT::EXPLOSION) {
    fight::PlaySfx(soundDie);
    return;
  }
  SpawnExplosionDebris();
}

void Enemy::SpawnExplosionDebris() {
  const Vec2 at = Owner()->Position().xy();
  if (engine::SceneObject* blood = bloodPuddleFX.Get()) {
    // An explosion spreads blood over twice the usual range: 0.5 becomes 1.0 to either side.
    const Vec2 wide{randomBloodPuddlePoint.x * 2, randomBloodPuddlePoint.y * 2};
    // The limit is drawn again before each pass. Its lowest value is 2, so at least two puddles
    // appear.
    for (int placed = 0; placed < engine::random::Range(2, 5); ++placed)
      fight::TakeCopy(blood, at + Spread(wide));
  }
  if (explosionFX.empty()) return;
  // Works like the loop above with a lowest limit of 1, so there is at least one pass, and each
  // pass picks its own effect.
  for (int placed = 0; placed < engine::random::Range(1, 3); ++placed) {
    const int pick = engine::random::Below(static_cast<int>(explosionFX.size()));
    if (engine::SceneObject* fx = explosionFX[pick].Get()) fight::TakeCopy(fx, at);
  }
}

// --- the player touching the enemy ---

void Enemy::OnPlayerContact(CONTACT_POS contactPos, Vec2 hitPoint) {
  fight::OnPlayerContactOf(*this, contactPos, hitPoint);
}

void Enemy::OnPlayerContactRight() {
  if (dealDamageToPlayer) DealDamageToPlayer();
}

void Enemy::OnPlayerContactLeft() {
  if (dealDamageToPlayer) DealDamageToPlayer();
}

void Enemy::DealDamageToPlayer() {
  fight::DealContactDamage(Owner(), makeDamage, rateDamage, nextDamage, ignorePlayerThroughEnemy);
}

// --- game events ---

void Enemy::IGameOver() {
  isPlaying = false;
}

void Enemy::IOnRespawn() {
  isPlaying = true;
  enemyState = ENEMYSTATE::WALK;
  // Without this, the early return in DetectPlayer would make the enemy ignore the player who has
  // come back.
  DismissDetectPlayer();
}

}  // namespace game

namespace game {

// Registers the enums first and then the fields that use them. The numbers are written out by
// hand, so a change to an enum's values has to be repeated here.
void Enemy::Describe() {
  engine::RegisterEnum<ATTACKTYPE>(
      "ATTACKTYPE",
      {{"RANGE", 0}, {"MELEE", 1}, {"THROW", 2}, {"CALLMINION", 3}, {"BOMBER", 4}, {"NONE", 5}});
  engine::RegisterEnum<STARTACTION>(
      "STARTACTION", {{"PATROL", 0}, {"AIMPLAYER", 1}, {"CHASING", 2}, {"STAND", 3}});
  engine::RegisterEnum<DETECTPLAYER>(
      "DETECTPLAYER", {{"WalkAndCheckAttack", 0}, {"RunAndCheckAttack", 1}, {"RushIntoPlayer", 2}});
  engine::RegisterEnum<DISMISSDETECTPLAYER>(
      "DISMISSDETECTPLAYER", {{"WalkAndPatrol", 0}, {"RunAndPatrol", 1}, {"Stand", 2}});
  engine::RegisterEnum<ENEMYSTATE>(
      "ENEMYSTATE",
      {{"IDLE", 0}, {"ATTACK", 1}, {"RUSHINTOPLAYER", 2}, {"WALK", 3}, {"RUN", 4}, {"DEATH", 5}});
  engine::RegisterEnum<ENEMYEFFECT>(
      "ENEMYEFFECT",
      {{"NONE", 0}, {"BURNING", 1}, {"FREEZE", 2}, {"SHOKING", 3}, {"EXPLOSION", 4}});
  engine::RegisterEnum<STARTBEHAVIOR>("STARTBEHAVIOR", {{"NONE", 0}, {"JUMPUP", 1}});
  engine::RegisterEnum<DIEBEHAVIOR>("DIEBEHAVIOR", {{"NORMAL", 0}, {"BLOWUP", 1}, {"FALLOUT", 2}});
  engine::RegisterEnum<HITBEHAVIOR>("HITBEHAVIOR", {{"ChasePlayer", 0}, {"NONE", 1}});
  engine::RegisterEnum<ENEMYTYPE>("ENEMYTYPE", {{"ONGROUND", 0}, {"INWATER", 1}, {"FLY", 2}});

  // The strings are independent of the C++ names, so renaming a member leaves its registered name
  // as it is. patrolLimitLeft and patrolLimitRight are registered as distances; the world limits,
  // currentHealth and moveSpeed are left out and get their values in OnStart.
  engine::Register<Enemy>("Enemy")
      .Base<engine::Component>()
      .Field("information", &Enemy::information)
      .Field("startAction", &Enemy::startAction)
      .Field("startBehavior", &Enemy::startBehavior)
      .Field("attackType", &Enemy::attackType)
      .Field("detectPlayerAct", &Enemy::detectPlayerAct)
      .Field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct)
      .Field("hitBehavior", &Enemy::hitBehavior)
      .Field("dieBehavior", &Enemy::dieBehavior)
      .Field("enemyType", &Enemy::enemyType)
      .Field("anim", &Enemy::anim)
      .Field("health", &Enemy::health)
      .Field("gravity", &Enemy::gravity)
      .Field("walkSpeed", &Enemy::walkSpeed)
      .Field("runSpeed", &Enemy::runSpeed)
      .Field("runSmokeFX", &Enemy::runSmokeFX)
      .Field("jumpShowUpForce", &Enemy::jumpShowUpForce)
      .Field("point", &Enemy::point)
      .Field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
      .Field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
      .Field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
      .Field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
      .Field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
      .Field("chasingOffset", &Enemy::chasingOffset)
      .Field("bomberAttack", &Enemy::bomberAttack)
      .Field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
      .Field("waterLayer", &Enemy::waterLayer)
      .Field("sockingTime", &Enemy::sockingTime)
      .Field("destroyTime", &Enemy::destroyTime)
      .Field("pointToGivePlayer", &Enemy::pointToGivePlayer)
      .Field("playerLayer", &Enemy::playerLayer)
      .Field("canBeFallDown", &Enemy::canBeFallDown)
      .Field("dieFX", &Enemy::dieFX)
      .Field("hitFX", &Enemy::hitFX)
      .Field("deadForce", &Enemy::deadForce)
      .Field("gravityDie", &Enemy::gravityDie)
      .Field("bloodPuddleFX", &Enemy::bloodPuddleFX)
      .Field("explosionFX", &Enemy::explosionFX)
      .Field("randomHitPoint", &Enemy::randomHitPoint)
      .Field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
      .Field("usePatrolPoint", &Enemy::usePatrolPoint)
      .Field("waitingTurn", &Enemy::waitingTurn)
      .Field("patrolLimitLeft", &Enemy::patrolLimitLeft)
      .Field("patrolLimitRight", &Enemy::patrolLimitRight)
      .Field("enemyState", &Enemy::enemyState)
      .Field("healthBarOffset", &Enemy::healthBarOffset)
      .Field("canBeFreeze", &Enemy::canBeFreeze)
      .Field("timeFreeze", &Enemy::timeFreeze)
      .Field("dieFrozenFX", &Enemy::dieFrozenFX)
      .Field("canBeBurn", &Enemy::canBeBurn)
      .Field("timeBurn", &Enemy::timeBurn)
      .Field("dieBurnFX", &Enemy::dieBurnFX)
      .Field("canBeShock", &Enemy::canBeShock)
      .Field("timeShocking", &Enemy::timeShocking)
      .Field("soundDetectPlayer", &Enemy::soundDetectPlayer)
      .Field("soundHit", &Enemy::soundHit)
      .Field("soundDie", &Enemy::soundDie)
      .Field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
      .Field("healthBar", &Enemy::healthBar)
      .Field("isStopping", &Enemy::isStopping)
      .Field("ignorePlayerThroughEnemy", &Enemy::ignorePlayerThroughEnemy)
      .Field("makeDamage", &Enemy::makeDamage)
      .Field("rateDamage", &Enemy::rateDamage)
      .Field("pushPlayer", &Enemy::pushPlayer)
      .Field("canBeKillOnHead", &Enemy::canBeKillOnHead)
      .Field("dealDamageToPlayer", &Enemy::dealDamageToPlayer)
      .Method("DetectPlayer", &Enemy::DetectPlayer)
      .Method("DismissDetectPlayer", &Enemy::DismissDetectPlayer)
      .Method("Hit", &Enemy::Hit)
      .Method("Die", &Enemy::Die)
      .Method("LookAtPlayer", &Enemy::LookAtPlayer)
      .Method("UnFreeze", &Enemy::UnFreeze)
      .Method("BurnOut", &Enemy::BurnOut)
      .Method("UnShock", &Enemy::UnShock)
      .Method("DealDamageToPlayer", &Enemy::DealDamageToPlayer);
}

}  // namespace game
