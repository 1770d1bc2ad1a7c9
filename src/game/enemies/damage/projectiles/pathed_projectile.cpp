/*
 * Moves a shot in a straight line towards the present position of a destination object, and
 * creates such shots at an interval. The spawner copies its template and then calls Initalize to
 * hand over target and speed; a shot without a destination stays where it is. Arrival and being
 * shot down both finish in End, which shows the effect and removes the object.
 */
#include "game/enemies/damage/projectiles/pathed_projectile.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/enemies/fight_services.h"

namespace game {

void PathedProjectile::Initalize(engine::SceneObject* destination, float speed) {
  _destination = destination;
  _speed = speed;
}

void PathedProjectile::OnUpdate() {
  engine::SceneObject* to = _destination.Get();
  if (!to) return;
  engine::SceneObject* self = Owner();
  const engine::Vec3 p = self->Position();
  const engine::Vec3 t = to->Position();
  const engine::Vec2 d{t.x - p.x, t.y - p.y};
  const float dist = std::sqrt(d.x * d.x + d.y * d.y);
  const float step = _speed * engine::time::Delta();
  // Within one step the shot lands on the target instead of flying past it: at speed 10 and a
  // frame of 0.02 s the step is 0.2, so a distance of 0.15 snaps. A distance of 0 is caught here
  // too and never reaches the division below.
  if (dist <= step || dist == 0)
    self->SetPosition({t.x, t.y, p.z});
  else
    self->SetPosition({p.x + d.x / dist * step, p.y + d.y / dist * step, p.z});
  const engine::Vec3 q = self->Position();
  const float dx = t.x - q.x, dy = t.y - q.y;
  // The limit is a squared distance, so the shot ends within 0.1 units of the target.
  if (dx * dx + dy * dy <= 0.01f) End();
}

void PathedProjectile::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (!canBeKill) return;
  End();
  fight::PlaySfx(soundDestroy, soundDestroyVolume);
}

void PathedProjectile::End() {
  // Keeps a second call from repeating the effect on a shot that is already removed.
  if (IsRemoved()) return;
  if (engine::SceneObject* fx = DestroyEffect.Get()) fight::TakeCopy(fx, Owner()->Position().xy());
  engine::Remove(Owner());
}

void PathedProjectile::Describe() {
  engine::Register<PathedProjectile>("PathedProjectile")
      .Base<engine::Component>()
      .Field("canBeKill", &PathedProjectile::canBeKill)
      .Field("DestroyEffect", &PathedProjectile::DestroyEffect)
      .Field("soundDestroy", &PathedProjectile::soundDestroy)
      .Field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

void PathedProjectileSpawner::OnStart() {
  // Counting from the start time makes the first shot wait a full fireRate.
  nextFireRate = static_cast<float>(engine::time::Now());
}

void PathedProjectileSpawner::OnUpdate() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  const double now = engine::time::Now();
  // Despite its name, nextFireRate holds the time of the last shot: 12.0 with a fireRate of 2
  // holds fire until 14.0.
  if (now < static_cast<double>(nextFireRate) + fireRate) return;
  nextFireRate = static_cast<float>(now);
  engine::SceneObject* self = Owner();
  if (PathedProjectile* tpl = Projectile.Get())
    if (PathedProjectile* shot =
            engine::Engine::Get().Instantiate(*tpl, self->Position(), engine::Quat::Identity()))
      shot->Initalize(Destination.Get(), speed);
  if (engine::SceneObject* fx = SpawnEffect.Get()) fight::TakeCopy(fx, self->Position().xy());
  fight::PlaySfx(spawnSound, spawnSoundVolume);
}

void PathedProjectileSpawner::Describe() {
  engine::Register<PathedProjectileSpawner>("PathedProjectileSpawner")
      .Base<engine::Component>()
      .Field("Destination", &PathedProjectileSpawner::Destination)
      .Field("Projectile", &PathedProjectileSpawner::Projectile)
      .Field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
      .Field("spawnSound", &PathedProjectileSpawner::spawnSound)
      .Field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume)
      .Field("speed", &PathedProjectileSpawner::speed)
      .Field("fireRate", &PathedProjectileSpawner::fireRate);
}

}  // namespace game
