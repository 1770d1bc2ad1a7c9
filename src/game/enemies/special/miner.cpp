/*
 * Waits for a target to come close, for damage or for an order to blow up, then damages the
 * targets in its circle and removes itself. OnEnable, Init, TakeDamage and the polling callback
 * all lead to Explode, and exploded_ lets only the first call through. Blinking runs beside this
 * as a chain of delayed calls, which Explode cancels.
 */
#include "game/enemies/special/miner.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/enemies/fight_services.h"

namespace game {

void Miner::OnEnable() {
  if (exploded_) return;
  if (blowUpOnStart) {
    Explode();
  } else if (autoCheckPlayer) {
    InvokeRepeating("CheckingTargetInvoke", 0, 0.1f);
  }
}

void Miner::OnStart() {
  if (!sprite) sprite = GetComponent<engine::SpriteRenderer>();
  if (blinking && !exploded_) Invoke("UpdateImage", delayOn);
}

// The values are stored before Explode reads them. An object that is already enabled has passed
// OnEnable, so setting blowUpOnStart alone would not set it off.
void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
  damageFromCenter = damageMax;
  blowUpOnStart = blowUpImmediately;
  radius = damageRadius;
  if (blowUpImmediately) Explode();
}

void Miner::TakeDamage(float, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
  if (instigator == Owner()) return;
  Explode();
}

void Miner::CheckingTargetInvoke() {
  if (engine::physics::CircleCast(Owner()->Position().xy(), checkRadius, engine::Vec2{0, 0}, 0,
                                  targetLayer))
    Explode();
}

// Each call schedules the next, because the two pictures can have different waits: delayOff
// follows the switch to imageOn, delayOn the switch to imageOff. A missing image leaves the
// current picture in place.
void Miner::UpdateImage() {
  if (exploded_) return;
  isImageOn = !isImageOn;
  if (engine::SpriteRenderer* r = sprite.Get()) {
    const auto& image = isImageOn ? imageOn : imageOff;
    if (image) r->sprite = image;
  }
  Invoke("UpdateImage", isImageOn ? delayOff : delayOn);
}

void Miner::Explode() {
  if (exploded_) return;
  // Set before any damage is dealt: another mine in the circle may explode in turn and hit this
  // one back, and that nested call must return at once.
  exploded_ = true;
  CancelInvoke();
  engine::SceneObject* self = Owner();
  const engine::Vec2 at = self->Position().xy();
  for (const engine::ObjectRef& fx : ExplosionFX) fight::TakeCopy(fx.Get(), at);
  if (playEarthQuake) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
  if (canMakeDamage) {
    const auto hits = engine::physics::CircleCastAll(at, radius, {0, 0}, 0, targetLayer);
    for (const engine::RaycastHit2D& hit : hits) {
      engine::SceneObject* obj = hit.Object();
      // The hits were gathered before any damage, so the effects of an earlier one may already
      // have removed this object.
      if (!obj || obj == self || obj->IsRemoved()) continue;
      // Targets take the full damageFromCenter wherever they stand in the circle.
      if (auto* target = obj->GetComponent<ICanTakeDamage>())
        target->TakeDamage(static_cast<float>(damageFromCenter), {0, 0}, self,
                           {hit.point.x, hit.point.y, 0});
    }
  }
  fight::PlaySfx(soundDestroy);
  engine::Remove(self);
}

// The two registered methods are the ones that Invoke and InvokeRepeating name as strings, so a
// rename has to change both places.
void Miner::Describe() {
  engine::Register<Miner>("Miner")
      .Base<engine::Component>()
      .Field("blowUpOnStart", &Miner::blowUpOnStart)
      .Field("sprite", &Miner::sprite)
      .Field("blinking", &Miner::blinking)
      .Field("imageOn", &Miner::imageOn)
      .Field("imageOff", &Miner::imageOff)
      .Field("delayOn", &Miner::delayOn)
      .Field("delayOff", &Miner::delayOff)
      .Field("ExplosionFX", &Miner::ExplosionFX)
      .Field("soundDestroy", &Miner::soundDestroy)
      .Field("autoCheckPlayer", &Miner::autoCheckPlayer)
      .Field("checkRadius", &Miner::checkRadius)
      .Field("canMakeDamage", &Miner::canMakeDamage)
      .Field("canFreezeEnemy", &Miner::canFreezeEnemy)
      .Field("damageFromCenter", &Miner::damageFromCenter)
      .Field("radius", &Miner::radius)
      .Field("targetLayer", &Miner::targetLayer)
      .Field("playEarthQuake", &Miner::playEarthQuake)
      .Field("_eqTime", &Miner::_eqTime)
      .Field("_eqSpeed", &Miner::_eqSpeed)
      .Field("_eqSize", &Miner::_eqSize)
      .Method("CheckingTargetInvoke", &Miner::CheckingTargetInvoke)
      .Method("UpdateImage", &Miner::UpdateImage);
}

}  // namespace game
