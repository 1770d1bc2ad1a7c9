/*
 * Moves its own object a fraction of the remaining way to a point beside the target each late
 * update, and stays put while there is no target.
 */
#include "game/camera/camera_controller.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace game {

void CameraController::OnStart() {
  if (!target) target = engine::Engine::Get().FindObject("Character");
}

void CameraController::OnLateUpdate() {
  const engine::SceneObject* t = target.Get();
  if (!t) return;
  // At speed 2 and a 0.02 s frame this is 0.12 of the way; the cap at 1 stops a long frame from
  // overshooting.
  const float k = std::min(1.0f, std::max(0.0f, trackingSpeed * 3 * engine::time::Delta()));
  const engine::Vec3 from = Owner()->Position();
  const engine::Vec3 to{t->Position().x + 1, t->Position().y, -15};
  Owner()->SetPosition(from + (to - from) * k);
}

void CameraController::Describe() {
  engine::Register<CameraController>("CameraController")
      .Base<engine::Component>()
      .Field("target", &CameraController::target)
      .Field("trackingSpeed", &CameraController::trackingSpeed);
}

}  // namespace game
