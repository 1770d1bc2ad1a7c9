// Shakes the camera rig (or any target): for a few frames the target's position jitters inside
// a sphere around where it stood and its rotation jitters with it, the jitter shrinking by a
// fixed step per frame. A shaken camera turns the view with its jitter.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

// One frame of jitter: `target` goes to `pos` plus a random point of the unit sphere times
// `intensity`, and each of `rot`'s four components gets a random value in
// [-intensity, intensity] times `wide` (normalised when written).
void JitterPose(engine::SceneObject& target, engine::Vec3 pos, engine::Quat rot, float intensity,
                float wide);

class CameraShake : public engine::Component {
 public:
  // After the follow camera has placed itself, so the jitter is what gets drawn.
  static constexpr int kExecutionOrder = 200;

  std::shared_ptr<engine::AudioClip> sound;
  bool Shaking = false;
  float shakeDecay = 0.02f;     // intensity lost per frame
  float shakeIntensity = 0.3f;  // world units at the start of a shake
  float wide = 0.2f;            // rotation jitter factor
  float ShakeDecay = 0;         // running values
  float ShakeIntensity = 0;
  engine::Vec3 OriginalPos;
  engine::Quat OriginalRot;
  engine::ObjectRef Target;  // own object when unset
  bool isWorking = false;
  float timeShake = 1;  // seconds before the first repeated shake
  float timeRate = 1;   // seconds between repeated shakes
  bool auto_ = false;   // "auto": repeat from the first frame

  static void Describe();

  // One shake now, from the target's current placement.
  void DoShake();
  // Repeats DoShake after timeShake seconds, then every timeRate seconds.
  void DoShakeManually();
  void DoShakeCustom(float timeShake, float timeRate);
  // Stops the repetition (a running shake decays on).
  void StopShake();

  CameraShake() = default;
  CameraShake(const CameraShake& o);
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnRemove() override;
  void OnLateUpdate() override;

 private:
  void EndShake();
  void WatchView();
  void UnwatchView();
  int viewEffect_ = 0;  // screen effect turning the view while a camera shakes
};

}  // namespace game
