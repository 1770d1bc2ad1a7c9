#include "game/camera/camera_kinds.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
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
#include "game/player/player.h"

namespace game {

void RegisterCameraKinds() {
  using engine::Register;
  engine::RegisterRecord<FocusArea>("FocusArea")
      .Field("centre", &FocusArea::centre)
      .Field("velocity", &FocusArea::velocity)
      .Field("left", &FocusArea::left)
      .Field("right", &FocusArea::right)
      .Field("top", &FocusArea::top)
      .Field("bottom", &FocusArea::bottom);
  Register<CameraFollow>("CameraFollow")
      .Base<engine::Component>()
      .Field("Bounds", &CameraFollow::Bounds)
      .Field("verticalOffset", &CameraFollow::verticalOffset)
      .Field("lookAheadDstX", &CameraFollow::lookAheadDstX)
      .Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
      .Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
      .Field("focusAreaSize", &CameraFollow::focusAreaSize)
      .Field("allowZoomInZoomOut", &CameraFollow::allowZoomInZoomOut)
      .Field("timeDelay", &CameraFollow::timeDelay)
      .Field("speed", &CameraFollow::speed)
      .Field("minPercent", &CameraFollow::minPercent)
      .Field("zoomSpeed", &CameraFollow::zoomSpeed)
      .Field("followX", &CameraFollow::followX)
      .Field("followY", &CameraFollow::followY)
      .Field("isFollowing", &CameraFollow::isFollowing)
      .Field("_min", &CameraFollow::_min)
      .Field("_max", &CameraFollow::_max)
      .Method("ZoomIn", &CameraFollow::ZoomIn)
      .Method("ZoomOut", &CameraFollow::ZoomOut);
  Register<ZoomZone>("ZoomZone").Base<engine::Component>().Field("zoomValue", &ZoomZone::zoomValue);
  engine::RegisterEnum<MOVEDIR>("MOVEDIR", {{"Left2Right", 0}, {"Right2Left", 1}});
  Register<ResetBoundCamera>("ResetBoundCamera")
      .Base<engine::Component>()
      .Field("canUseAgain", &ResetBoundCamera::canUseAgain)
      .Field("distanceLocalRight", &ResetBoundCamera::distanceLocalRight)
      .Field("distanceLocalLeft", &ResetBoundCamera::distanceLocalLeft)
      .Field("slideSpeed", &ResetBoundCamera::slideSpeed)
      .Field("targetCamera", &ResetBoundCamera::targetCamera);
  Register<CameraController>("CameraController")
      .Base<engine::Component>()
      .Field("target", &CameraController::target)
      .Field("trackingSpeed", &CameraController::trackingSpeed);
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
}

}  // namespace game
