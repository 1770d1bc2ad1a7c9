// The access point for the earthquake: put on the main camera, it remembers that camera, and
// EarthQuakeShake adds one CameraPlay_Shake to it (several may run together).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/renderers.h"

namespace game {

class CameraPlay_Shake;

class CameraPlay : public engine::Component {
 public:
  // The main camera, taken when this component is created.
  static inline engine::Ref<engine::Camera> CurrentCamera;

  static void Describe();

  // Adds an earthquake of `duration` seconds, wave speed `Speed` and strength `Size` to the
  // current camera (the main camera when none was taken); null when there is no camera.
  static CameraPlay_Shake* EarthQuakeShake(float duration, float Speed, float Size);
  static CameraPlay_Shake* EarthQuakeShake(float duration, float Speed);  // Size 2
  static CameraPlay_Shake* EarthQuakeShake(float duration);               // Speed 15, Size 2
  static CameraPlay_Shake* EarthQuakeShake();                             // 1 s

  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace game
