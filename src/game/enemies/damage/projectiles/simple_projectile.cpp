/*
 * Flies a shot in a straight line, deals damage to what it strikes and then ends it. Each update
 * counts down the life time, moves the object and only then calls the base update, whose cast over
 * the new path calls back into the OnCollide methods here. A hit, an obstacle, incoming damage and
 * an expired timer all finish in DestroyProjectile. While isStop is set, both flight and timer
 * stand still.
 */
#include "game/enemies/damage/projectiles/simple_projectile.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/attacks/grenade.h"
#include "game/player/player.h"

namespace game {

void SimpleProjectile::OnStart() {
  // The base start sets lastPosition; without it the first cast would begin at a point the shot
  // never left from.
  Projectile::OnStart();
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

void SimpleProjectile::OnRemove() {
  fight::DropRemovedListeners();
}

void SimpleProjectile::OnUpdate() {
  if (isStop) return;
  if (!destroyParent) destroyParent = Owner();
  const float dt = engine::time::Delta();
  timeToLive -= dt;
  // The update carries on after this call, so a hit on the last stretch can reach
  // DestroyProjectile a second time; ended_ allows for that.
  if (timeToLive <= 0) DestroyProjectile();
  Player* player = game::CurrentPlayer();
  // Shots cover half as much again while the player runs: Speed 10 and a frame of 0.02 s give a
  // step of 0.2, or 0.3 when running.
  const float k = player && player->isRunning ? 1.5f : 1.0f;
  const float step = Speed * dt * k;
  // InitialVelocity.x is added before the scaling by Speed, so it acts as a share of Speed:
  // direction 1 plus 0.5 with a step of 0.2 moves the shot by 0.3.
  Owner()->Translate({(Direction.x + InitialVelocity.x) * step, Direction.y * step, 0},
                     engine::Space::World);
  Projectile::OnUpdate();
}

void SimpleProjectile::OnCollideTakeDamage(const engine::RaycastHit2D& hit,
                                           ICanTakeDamage& target) {
  // A NewDamage of 35 deals 35; a NewDamage of 0 with Damage 20 deals 20.
  const float damage = NewDamage != 0 ? NewDamage : static_cast<float>(Damage);
  // The target is told of the shooter as instigator, not of the shot, and gets a force of zero.
  target.TakeDamage(damage, {0, 0}, ownerObject.Get(), {hit.point.x, hit.point.y, 0});
  fight::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const engine::RaycastHit2D& /*hit*/) {
  fight::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

void SimpleProjectile::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                                  engine::SceneObject* /*instigator*/, engine::Vec3 /*hitPoint*/) {
  fight::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
  engine::SceneObject* self = Owner();
  if (!ended_) {
    ended_ = true;
    const engine::Vec3 at = self->Position();
    if (engine::SceneObject* fx = DestroyEffect.Get()) fight::TakeCopy(fx, at.xy());
    if (Explosion)
      if (engine::SceneObject* tpl = ExplosionObj.Get()) {
        engine::SceneObject* boom =
            engine::Engine::Get().Instantiate(*tpl, at, engine::Quat::Identity());
        // An explosion object without a Grenade is still created, but nothing sets it off here.
        if (auto* g = boom->GetComponent<Grenade>()) g->DoExplosion(0);
      }
  }
  engine::SceneObject* parent = destroyParent.Get();
  engine::Remove(parent ? parent : self);
}

void SimpleProjectile::Describe() {
  engine::Register<SimpleProjectile>("SimpleProjectile")
      .Base<Projectile>()
      .Field("Damage", &SimpleProjectile::Damage)
      .Field("DestroyEffect", &SimpleProjectile::DestroyEffect)
      .Field("timeToLive", &SimpleProjectile::timeToLive)
      .Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
      .Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
      .Field("soundHitNothing", &SimpleProjectile::soundHitNothing)
      .Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
      .Field("ExplosionObj", &SimpleProjectile::ExplosionObj)
      .Field("destroyParent", &SimpleProjectile::destroyParent)
      .Method("DestroyProjectile", &SimpleProjectile::DestroyProjectile);
}

}  // namespace game
