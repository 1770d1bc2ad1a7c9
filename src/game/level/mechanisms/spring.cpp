/*
 * Plays a spring's bounce animation and sound when Push is called; the push itself is not applied
 * here.
 */
#include "game/level/mechanisms/spring.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void Spring::Describe() {
  engine::Register<Spring>("Spring")
      .Base<engine::Component>()
      .Field("pushHeight", &Spring::pushHeight)
      .Field("soundEffect", &Spring::soundEffect)
      .Field("soundEffectVolume", &Spring::soundEffectVolume)
      .Field("anim", &Spring::anim)
      .Method("Push", &Spring::Push);
}

void Spring::OnCreate() {
  // An animator assigned through the field is kept; the object's own is only the fallback.
  if (!anim.Get()) anim = GetComponent<engine::Animator>();
}

void Spring::Push() {
  level::SetTrigger(anim.Get(), "jump");
  level::PlaySfx(soundEffect, soundEffectVolume);
}

}  // namespace game
