/*
 * Asks the follow camera to zoom in once per visit of the player and to zoom out on leaving, with
 * isZooming marking a zoom in effect.
 */
#include "game/camera/zoom_zone.h"

#include "engine/core/fields.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/camera/camera_follow.h"
#include "game/player/player.h"

namespace game {
namespace {

CameraFollow* SceneCamera() {
  if (CameraFollow* c = CameraFollow::Instance.Get()) return c;
  return engine::FindFirst<CameraFollow>();
}

bool CarriesPlayer(const engine::Collider& other) {
  return other.Owner() && other.Owner()->GetComponent<game::Player>();
}

}  // namespace

void ZoomZone::OnTriggerStay(engine::Collider& other) {
  // Checked on every stay call, so a camera that appears after the player entered is still picked
  // up; isZooming keeps ZoomIn from being repeated.
  if (isZooming || !CarriesPlayer(other)) return;
  CameraFollow* cam = SceneCamera();
  if (!cam) return;
  cam->ZoomIn(zoomValue);
  isZooming = true;
}

void ZoomZone::OnTriggerExit(engine::Collider& other) {
  if (!isZooming || !CarriesPlayer(other)) return;
  if (CameraFollow* cam = SceneCamera()) cam->ZoomOut();
  // Cleared even when the camera is gone, so that the next visit can zoom again.
  isZooming = false;
}

void ZoomZone::Describe() {
  engine::Register<ZoomZone>("ZoomZone")
      .Base<engine::Component>()
      .Field("zoomValue", &ZoomZone::zoomValue);
}

}  // namespace game
