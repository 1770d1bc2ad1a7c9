// A contact hazard: hurts and pushes the player entering its trigger volume, at most once per
// rateDamage seconds; a player landing on it from above is spared when it can be jumped on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace game {

class GiveDamageToPlayer : public engine::Component, public ICanTakeDamage {
 public:
  bool isDestroyWhenHitPlayer = false;
  engine::ObjectRef DestroyFx;     // template
  int DamageToPlayer = 20;         // 0 disables the damage
  float rateDamage = 0.2f;         // least seconds between two hits
  engine::Vec2 pushPlayer{0, 10};  // never read
  float nextDamage = 0;            // game time of the last hit
  bool canBeHitByOther = true;

  void OnTriggerEnter(engine::Collider& other) override;
  // Any damage removes the object when canBeHitByOther.
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

  static void Describe();
};

}  // namespace game
