/*
 * Keeps one camera reference shared by the static calls and turns each earthquake request into a
 * new component on that camera's object. The shorter overloads fill in defaults and end in the
 * three-argument one.
 */
#include "game/camera/screen_effects/camera_play.h"

#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/camera/screen_effects/camera_play_shake.h"

namespace game {

void CameraPlay::Describe() {
  engine::Register<CameraPlay>("CameraPlay").Base<engine::Component>();
}

void CameraPlay::OnCreate() {
  engine::Camera* own = GetComponent<engine::Camera>();
  CurrentCamera = own ? own : engine::Camera::Main();
}

void CameraPlay::OnRemove() {
  // Cleared only when the camera sits on this same object; a main camera found on another object
  // stays referenced.
  if (engine::Camera* c = CurrentCamera.Get(); c && c->Owner() == Owner()) CurrentCamera = nullptr;
}

CameraPlay_Shake* CameraPlay::EarthQuakeShake(float duration, float Speed, float Size) {
  engine::Camera* cam = CurrentCamera.Get();
  if (!cam) cam = engine::Camera::Main();
  // An inactive camera object also gives null, so callers must test the result.
  if (!cam || !cam->Owner()->ActiveInHierarchy()) return nullptr;
  auto* shake = cam->Owner()->AddComponent<CameraPlay_Shake>();
  shake->Duration = duration;
  shake->Speed = Speed;
  shake->Size = Size;
  return shake;
}

CameraPlay_Shake* CameraPlay::EarthQuakeShake(float duration, float Speed) {
  return EarthQuakeShake(duration, Speed, 2);
}

CameraPlay_Shake* CameraPlay::EarthQuakeShake(float duration) {
  return EarthQuakeShake(duration, 15, 2);
}

CameraPlay_Shake* CameraPlay::EarthQuakeShake() {
  return EarthQuakeShake(1, 15, 2);
}

}  // namespace game
