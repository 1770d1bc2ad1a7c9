/*
 * Hangs a row of shots in the air and drops them together. The row's OnStart places the copies and
 * schedules its Action, which hands each shot a direction, a speed and the row's object as owner.
 * Until then a shot neither moves nor reacts to touch or damage, as allowMoving gates all three.
 * The shared owner also lets shots of one row pass each other.
 */
#include "game/enemies/damage/projectiles/falling_projectile_bullet.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

// Must come after the shot's own OnStart, which clears allowMoving again. Turning the right axis
// to dir is what steers the flight, since OnUpdate moves along that axis only.
void FallingProjectileBulletBullet::Action(engine::Vec2 dir, float s, engine::SceneObject* owner) {
  direction = dir;
  speed = s;
  ownerObject = owner;
  allowMoving = true;
  Owner()->SetRight({dir.x, dir.y, 0});
}

void FallingProjectileBulletBullet::OnUpdate() {
  if (!allowMoving) return;
  Owner()->Translate({speed * engine::time::Delta(), 0, 0}, engine::Space::Self);
}

void FallingProjectileBulletBullet::OnTriggerEnter(engine::Collider& other) {
  if (!allowMoving || IsRemoved()) return;
  engine::SceneObject* obj = other.Owner();
  if (!targetLayer.Contains(obj->Layer())) return;
  // Without an owner the check is skipped, so two ownerless shots do not pass for members of one
  // row.
  if (ownerObject)
    if (auto* shot = obj->GetComponent<FallingProjectileBulletBullet>();
        shot && shot->ownerObject.Get() == ownerObject.Get())
      return;
  fight::PlaySfx(soundExplosion, 0.3f);
  if (auto* target = obj->GetComponent<ICanTakeDamage>()) {
    Player* player = CurrentPlayer();
    target->TakeDamage(static_cast<float>(damageToGive), {0, 0}, player ? player->Owner() : nullptr,
                       {0, 0, 0});
  }
  // Outside the block above: a target layer object that cannot take damage, such as plain ground,
  // still sets the shot off.
  Explode();
}

void FallingProjectileBulletBullet::TakeDamage(float, engine::Vec2, engine::SceneObject*,
                                               engine::Vec3) {
  // Any damage sets off a falling shot, whatever the amount; soundExplosion is played only on
  // touch.
  if (allowMoving && !IsRemoved()) Explode();
}

void FallingProjectileBulletBullet::Explode() {
  const engine::Vec3 p = Owner()->Position();
  if (engine::SceneObject* fx = ExplosionFX.Get()) fight::TakeCopy(fx, {p.x, p.y - 0.5f});
  engine::Remove(Owner());
}

void FallingProjectileBulletBullet::Describe() {
  engine::Register<FallingProjectileBulletBullet>("FallingProjectileBulletBullet")
      .Base<engine::Component>()
      .Field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
      .Field("speed", &FallingProjectileBulletBullet::speed)
      .Field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
      .Field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
      .Field("damageToGive", &FallingProjectileBulletBullet::damageToGive)
      .Field("timeDestroy", &FallingProjectileBulletBullet::timeDestroy);
}

void FallingProjectileBullet::OnStart() {
  engine::SceneObject* self = Owner();
  // Shifts the row left by half its width so the shots end up centred. With 4 shots and a space of
  // 1.5 the shift is -2.25, and an unrotated row has shots at -2.25, -0.75, 0.75 and 2.25 from its
  // old position.
  self->Translate({-0.5f * space * static_cast<float>(numberBullet - 1), 0, 0},
                  engine::Space::Self);
  const engine::Vec3 p = self->Position();
  bullets.clear();
  if (FallingProjectileBulletBullet* tpl = bullet.Get())
    for (int i = 0; i < numberBullet; ++i)
      bullets.emplace_back(engine::Engine::Get().Instantiate(
          *tpl, p + engine::Vec3{space * static_cast<float>(i), 0, 0}, engine::Quat::Identity()));
  Invoke("Action", delay);
}

// Count, delay and space matter only if set before OnStart, which reads them once; speed is read
// later, in Action.
void FallingProjectileBullet::Init(int n, float d, float s, float sp) {
  numberBullet = n;
  delay = d;
  speed = s;
  space = sp;
}

void FallingProjectileBullet::Action() {
  for (auto& b : bullets)
    if (FallingProjectileBulletBullet* shot = b.Get()) shot->Action({0, -1}, speed, Owner());
}

// Removes the shots directly, without Explode, so no effects appear.
void FallingProjectileBullet::RemoveAllBullets() {
  for (auto& b : bullets)
    if (FallingProjectileBulletBullet* shot = b.Get()) engine::Remove(shot->Owner());
}

void FallingProjectileBullet::Describe() {
  engine::Register<FallingProjectileBullet>("FallingProjectileBullet")
      .Base<engine::Component>()
      .Field("bullet", &FallingProjectileBullet::bullet)
      .Field("speed", &FallingProjectileBullet::speed)
      .Field("delay", &FallingProjectileBullet::delay)
      .Field("space", &FallingProjectileBullet::space)
      .Field("numberBullet", &FallingProjectileBullet::numberBullet)
      .Method("Action", &FallingProjectileBullet::Action)
      .Method("RemoveAllBullets", &FallingProjectileBullet::RemoveAllBullets);
}

}  // namespace game
