/*
 * Gathers the static Describe calls of the screen effect components in one function, so that a
 * single call makes them known to the engine by name.
 */
#include "game/camera/screen_effects/screen_effects_kinds.h"

#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/camera/screen_effects/blood_screen_ui.h"
#include "game/camera/screen_effects/camera_fade_in_effect.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/camera_play_shake.h"
#include "game/camera/screen_effects/camera_shake.h"
#include "game/camera/screen_effects/fade_in_out_effect.h"
#include "game/camera/screen_effects/fade_in_out_trigger.h"
#include "game/camera/screen_effects/flash_scene.h"
#include "game/camera/screen_effects/shaking_helper.h"

namespace game {

// A component added to this list needs its header included above as well. Describe needs no
// instance; it registers the name, the base and whichever fields and methods it lists.
void RegisterScreenEffectsKinds() {
  BlackScreenUI::Describe();
  BloodScreenUI::Describe();
  CameraFadeInEffect::Describe();
  FadeInOutEffect::Describe();
  FadeInOutTrigger::Describe();
  FlashScene::Describe();
  CameraPlay::Describe();
  CameraPlay_Shake::Describe();
  CameraShake::Describe();
  ShakingHelper::Describe();
}

}  // namespace game
