/*
 * Gathers the camera components' registrations behind one call, each class describing its own
 * name, fields and methods. Whoever looks a kind up by name depends on this having run first.
 */
#include "game/camera/camera_kinds.h"

#include "game/camera/back_ground_controller_x.h"
#include "game/camera/black_screen_ui.h"
#include "game/camera/blood_screen_ui.h"
#include "game/camera/blur_background_x.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_fade_in_effect.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_play.h"
#include "game/camera/camera_play_shake.h"
#include "game/camera/camera_shake.h"
#include "game/camera/fade_in_out_effect.h"
#include "game/camera/fade_in_out_trigger.h"
#include "game/camera/flash_scene.h"
#include "game/camera/reset_bound_camera.h"
#include "game/camera/shaking_helper.h"
#include "game/camera/zoom_zone.h"

namespace game {

void RegisterCameraKinds() {
  // A new camera component needs its header included above and a line in this list, since nothing
  // here finds kinds by itself.
  CameraShake::Describe();
  ShakingHelper::Describe();
  CameraPlay::Describe();
  CameraPlay_Shake::Describe();
  BlackScreenUI::Describe();
  BloodScreenUI::Describe();
  FadeInOutEffect::Describe();
  FadeInOutTrigger::Describe();
  CameraFadeInEffect::Describe();
  BackGroundControllerX::Describe();
  BlurBackgroundX::Describe();
  FlashScene::Describe();
  // This call also registers the FocusArea record, which is not a component and so has no line of
  // its own.
  CameraFollow::Describe();
  ZoomZone::Describe();
  ResetBoundCamera::Describe();
  CameraController::Describe();
}

}  // namespace game
