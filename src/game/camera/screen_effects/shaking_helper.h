// Shakes any object (a stunned enemy, a loose block) with the camera shake's jitter and decay,
// once or over and over until stopped.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class ShakingHelper : public engine::Component {
 public:
  // After the characters' own moves, so the jitter is what gets drawn.
  static constexpr int kExecutionOrder = 200;

  bool playOnStart = false;
  std::shared_ptr<engine::AudioClip> sound;
  bool Shaking = false;
  float shakeDecay = 0.02f;
  float shakeIntensity = 0.2f;
  float wide = 0.2f;
  float ShakeDecay = 0;
  float ShakeIntensity = 0;
  engine::Vec3 OriginalPos;
  engine::Quat OriginalRot;
  engine::ObjectRef Target;  // own object when unset
  bool isLoop = false;

  static void Describe();

  // Starts shaking unless already shaking; `loop` repeats the shake until StopShake.
  void DoShake(bool loop);
  // Ends the repetition; the current run still decays to nothing.
  void StopShake();

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnLateUpdate() override;
};

}  // namespace game
