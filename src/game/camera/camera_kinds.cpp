/*
 * Runs the Describe function of each camera component in one call, so that a new camera component
 * is registered with the others by adding it here.
 */
#include "game/camera/camera_kinds.h"

#include "game/camera/back_ground_controller_x.h"
#include "game/camera/blur_background_x.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_follow.h"
#include "game/camera/reset_bound_camera.h"
#include "game/camera/zoom_zone.h"

namespace game {

void RegisterCameraKinds() {
  BackGroundControllerX::Describe();
  BlurBackgroundX::Describe();
  CameraFollow::Describe();
  ZoomZone::Describe();
  ResetBoundCamera::Describe();
  CameraController::Describe();
}

}  // namespace game
