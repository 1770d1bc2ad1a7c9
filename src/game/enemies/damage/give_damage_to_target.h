// Damages anything of its target layers that stays in its volume, then blocks itself for
// damageRate seconds (or until it is enabled again).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"

namespace game {

enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

class GiveDamageToTarget : public engine::Component {
 public:
  DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
  // The dealer's `Owner`: the instigator of its hits (the dealer itself when empty).
  engine::ObjectRef ownerObject;
  int Damage = 20;  // 0 disables it
  engine::LayerMask targetLayer;
  bool repeatDamage = true;
  float damageRate = 0.1f;  // seconds
  bool isWorked = false;

  void OnEnable() override { isWorked = false; }
  void OnTriggerStay(engine::Collider& other) override;

  static void Describe();

 private:
  engine::Routine HitCo(engine::Ref<engine::Collider> other);
};

}  // namespace game
