// A flame jet: every fireRate seconds its animation fires, and the flame hurts the player it
// touches once per burst.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"

namespace game {

class FlameFire : public engine::Component {
 public:
  float fireRate = 3;  // seconds between bursts (2 to 10 in content)
  float damageToPlayer = 50;
  engine::Ref<engine::Animator> anim;
  bool isFiring = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  // The burst is over (an animation event at the end of the flame).
  void Stopped() { isFiring = false; }

  static void Describe();

 private:
  engine::Routine FiringLoop();
  void Burn(engine::Collider& other);
};

}  // namespace game
