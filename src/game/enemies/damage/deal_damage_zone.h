// A zone that hurts the player inside it, then waits damageRate seconds before it hurts again;
// leaving the zone re-arms it at once.
#pragma once

#include "engine/core/component.h"

namespace game {

class DealDamageZone : public engine::Component {
 public:
  bool damageGoOn = true;  // hurt again after damageRate; otherwise once per entry
  float dealDamage = 30;   // 0 disables the zone
  float damageRate = 2;    // seconds
  bool allowMakeDamage = true;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Re-arms the zone (the delayed call "AllowDamage").
  void AllowDamage() { allowMakeDamage = true; }

  static void Describe();

 private:
  void Hurt(engine::Collider& other);
};

}  // namespace game
