// Damages anything that can take damage in its volume: once on entry, or every physics step.
#pragma once

#include "engine/core/component.h"

namespace game {

class GiveDamage : public engine::Component {
 public:
  int Damage = 20;
  bool damageOnce = false;  // on entry only

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  static void Describe();

 private:
  void Hurt(engine::Collider& other);
};

}  // namespace game
