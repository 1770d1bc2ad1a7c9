/*
 * Sets the "fire" trigger on the linked animator and does nothing when none is linked.
 */
#include "game/player/attacks/gun_fight_fx.h"

#include "engine/core/fields.h"

namespace game {

void GunFightFX::Fire() {
  if (engine::Animator* a = animFX.Get()) a->SetTrigger("fire");
}

void GunFightFX::Describe() {
  engine::Register<GunFightFX>("GunFightFX")
      .Base<engine::Component>()
      .Field("animFX", &GunFightFX::animFX)
      .Method("Fire", &GunFightFX::Fire);
}

}  // namespace game
