/*
 * Hands its own colour and times to the shared FadeInOutEffect when a collider whose object has a
 * Player enters, then plays the sound and, if meant for one use, switches its object off.
 */
#include "game/camera/screen_effects/fade_in_out_trigger.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/camera/screen_effects/fade_in_out_effect.h"
#include "game/player/player.h"

namespace game {

void FadeInOutTrigger::Describe() {
  engine::Register<FadeInOutTrigger>("FadeInOutTrigger")
      .Base<engine::Component>()
      .Field("overPlayer", &FadeInOutTrigger::overPlayer)
      .Field("timeShow", &FadeInOutTrigger::timeShow)
      .Field("timeHold", &FadeInOutTrigger::timeHold)
      .Field("timeHide", &FadeInOutTrigger::timeHide)
      .Field("useItAgain", &FadeInOutTrigger::useItAgain)
      .Field("color", &FadeInOutTrigger::color)
      .Field("sound", &FadeInOutTrigger::sound);
}

void FadeInOutTrigger::OnTriggerEnter(engine::Collider& other) {
  // Other colliders return here, before they can use up a single-use volume.
  if (!other.Owner() || !other.Owner()->GetComponent<Player>()) return;
  // With no effect present the sound still plays and a single-use volume is still spent.
  if (FadeInOutEffect* fx = FadeInOutEffect::Instance.Get())
    fx->Work(color, timeShow, timeHold, timeHide, overPlayer);
  SoundManager::PlaySfx(sound);
  if (!useItAgain) Owner()->SetActive(false);
}

}  // namespace game
