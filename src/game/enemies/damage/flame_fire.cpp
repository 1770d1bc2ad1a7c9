/*
 * A routine opens a burst by setting isFiring, and both trigger callbacks go through Burn, which
 * closes it on the first hit. Stopped closes a burst that hit nobody.
 */
#include "game/enemies/damage/flame_fire.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/player/player.h"

namespace game {

void FlameFire::OnEnable() {
  // Clears earlier routines first, so two firing loops cannot overlap.
  StopAllRoutines();
  anim = GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  StartRoutine(FiringLoop());
}

void FlameFire::OnDisable() {
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  StopAllRoutines();
}

engine::Routine FlameFire::FiringLoop() {
  for (;;) {
    // The wait comes first: with fireRate 3 the bursts start about 3, 6 and 9 seconds after
    // enabling.
    co_await engine::WaitForSeconds(fireRate);
    if (engine::Animator* a = anim.Get()) a->SetTrigger("fire");
    isFiring = true;
  }
}

void FlameFire::OnTriggerEnter(engine::Collider& other) {
  Burn(other);
}

void FlameFire::OnTriggerStay(engine::Collider& other) {
  Burn(other);
}

void FlameFire::Burn(engine::Collider& other) {
  if (!isFiring) return;
  Player* player = other.Owner()->GetComponent<Player>();
  // Leaves before isFiring is cleared, so other objects do not use up the burst.
  if (!player) return;
  player->TakeDamage(damageToPlayer, {5, 5}, Owner(), player->Owner()->Position());
  isFiring = false;
}

void FlameFire::Describe() {
  engine::Register<FlameFire>("FlameFire")
      .Base<engine::Component>()
      .Field("fireRate", &FlameFire::fireRate)
      .Field("damageToPlayer", &FlameFire::damageToPlayer)
      .Method("Stopped", &FlameFire::Stopped);
}

}  // namespace game
