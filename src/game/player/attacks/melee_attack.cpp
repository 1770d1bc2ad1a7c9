/*
 * Decides when a swing may start, finds what the swing reaches and deals its damage. CanAttack
 * gates the swing by time, while CheckEnemy does the hit test on its own and checks neither the
 * rate nor the detector. The detector object's active flag is the only record of a running swing:
 * ComboKillOn sets it, ComboKillOff and ComboEnd clear it, and IsSwinging reads it.
 */
#include "game/player/attacks/melee_attack.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "game/core/interfaces.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"

namespace game {

bool MeleeAttack::CanAttack() {
  const double now = engine::time::Now();
  if (now - lastTimeAttack <= attackRate) return false;
  lastTimeAttack = static_cast<float>(now);
  return true;
}

void MeleeAttack::ComboKillOn() {
  if (engine::SceneObject* d = DetectEnemies.Get()) d->SetActive(true);
}

void MeleeAttack::ComboKillOff() {
  if (engine::SceneObject* d = DetectEnemies.Get()) d->SetActive(false);
}

bool MeleeAttack::IsSwinging() const {
  engine::SceneObject* d = DetectEnemies.Get();
  return d && d->ActiveSelf();
}

void MeleeAttack::CheckEnemy() {
  engine::SceneObject* self = Owner();
  engine::SceneObject* point = MeleePoint.Get();
  const engine::Vec2 centre = (point ? point : self)->Position().xy();
  // A cast of length 0 is a plain overlap test of the circle around centre.
  auto hits = engine::physics::CircleCastAll(centre, attackZone, {0, 0}, 0, CollisionMask);
  // Every overlap is at distance 0; the nearest target is the one whose closest point is.
  auto sq = [&](const engine::RaycastHit2D& h) {
    const engine::Vec2 d = h.point - centre;
    return d.x * d.x + d.y * d.y;
  };
  // Squared distances order the same way as real ones, so no root is needed. The sort is stable,
  // so equally near hits keep the order the cast gave them.
  std::stable_sort(hits.begin(), hits.end(),
                   [&](const auto& a, const auto& b) { return sq(a) < sq(b); });
  for (const engine::RaycastHit2D& hit : hits) {
    engine::SceneObject* obj = hit.Object();
    // Checked for each hit, as damage dealt earlier in this loop may have led to the removal of a
    // later object.
    if (!obj || obj->IsRemoved()) continue;
    engine::log::Info(obj->Name());
    auto* target = obj->GetComponent<ICanTakeDamage>();
    if (!target) continue;
    // The player's own projectiles are passed over before any damage, so they do not use up the
    // single hit either.
    if (auto* shot = obj->GetComponent<Projectile>(); shot && shot->ownerObject.Get() == self)
      continue;
    target->TakeDamage(damageToGive, pushObject, self, {hit.point.x, hit.point.y, 0});
    if (engine::SceneObject* fx = hitFX.Get()) fight::TakeCopy(fx, hit.point);
    // Reached only after damage was dealt; objects that cannot take damage were skipped above and
    // do not end the search for the nearest target.
    if (!multiDamage) break;
  }
}

void MeleeAttack::PlaySoundAttack(int /*combo*/) {
  fight::PlaySfx(soundAttack);
}

// The detector goes off even when the object has no animator, so IsSwinging cannot stay true after
// the swing's end.
void MeleeAttack::ComboEnd() {
  if (auto* a = GetComponent<engine::Animator>()) a->SetInteger("combo_", 0);
  ComboKillOff();
}

void MeleeAttack::Describe() {
  engine::Register<MeleeAttack>("MeleeAttack")
      .Base<engine::Component>()
      .Field("CollisionMask", &MeleeAttack::CollisionMask)
      .Field("multiDamage", &MeleeAttack::multiDamage)
      .Field("damageToGive", &MeleeAttack::damageToGive)
      .Field("pushObject", &MeleeAttack::pushObject)
      .Field("MeleePoint", &MeleeAttack::MeleePoint)
      .Field("attackZone", &MeleeAttack::attackZone)
      .Field("attackRate", &MeleeAttack::attackRate)
      .Field("DetectEnemies", &MeleeAttack::DetectEnemies)
      .Field("soundAttack", &MeleeAttack::soundAttack)
      .Field("hitFX", &MeleeAttack::hitFX)
      .Method("ComboKillOn", &MeleeAttack::ComboKillOn)
      .Method("ComboKillOff", &MeleeAttack::ComboKillOff)
      .Method("CheckEnemy", &MeleeAttack::CheckEnemy)
      .Method("PlaySoundAttack", &MeleeAttack::PlaySoundAttack)
      .Method("ComboEnd", &MeleeAttack::ComboEnd);
}

}  // namespace game
