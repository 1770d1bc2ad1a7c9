/*
 * Feeds a moving wave into the shared screen effect state while the component is enabled. OnEnable
 * registers a callback that merges Wave() into that state, OnUpdate advances the clocks and ends
 * the effect, and OnDisable takes the callback out again. effect_ holds the registration's id, 0
 * meaning none.
 */
#include "game/camera/screen_effects/camera_play_shake.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"

namespace game {

void CameraPlay_Shake::Describe() {
  engine::Register<CameraPlay_Shake>("CameraPlay_Shake")
      .Base<engine::Component>()
      .Field("Size", &CameraPlay_Shake::Size)
      .Field("Duration", &CameraPlay_Shake::Duration)
      .Field("Speed", &CameraPlay_Shake::Speed)
      .Field("Value", &CameraPlay_Shake::Value)
      .Method("ForceDestroy", &CameraPlay_Shake::ForceDestroy);
}

void CameraPlay_Shake::OnCreate() {
  Value = 0;
  Timer = 0;
  if (!engine::Application::ImageEffectsSupported()) SetEnabled(false);
}

void CameraPlay_Shake::OnEnable() {
  if (effect_ || !engine::Application::ImageEffectsSupported()) return;
  // The callback holds a Ref instead of `this`, so it adds nothing once the component is gone.
  engine::Ref<CameraPlay_Shake> self = this;
  effect_ = engine::screen_effects::Add([self](engine::ScreenEffectState& s) {
    if (const CameraPlay_Shake* me = self.Get()) AddWave(s.wave, me->Wave());
  });
}

void CameraPlay_Shake::OnDisable() {
  if (!effect_) return;
  engine::screen_effects::Remove(effect_);
  effect_ = 0;
}

void CameraPlay_Shake::OnUpdate() {
  const float dt = engine::time::Delta();
  // Timer is a fraction of the run: with Duration 2 a frame of 0.1 s adds 0.05. A Duration of 0 or
  // less adds 2, which ends the effect on its first update.
  Timer += Duration > 0 ? dt / Duration : 2.0f;
  if (Timer > 1) {
    ForceDestroy();
    return;
  }
  TimeX += dt;
  if (TimeX > 100) TimeX = 0;
}

void CameraPlay_Shake::ForceDestroy() {
  if (Owner() && !IsRemoved()) Owner()->RemoveComponent(this);
}

engine::ScreenWave CameraPlay_Shake::Wave() const {
  engine::ScreenWave w;
  if (!IsActiveAndEnabled()) return w;
  w.amplitude = Size * 0.008f;
  w.frequency = kFrequency;
  // TimeX 1 at Speed 15 gives 15 radians, which fmod brings to about 2.43.
  w.phase = std::fmod(TimeX * Speed, 2 * engine::kPi);
  return w;
}

void CameraPlay_Shake::AddWave(engine::ScreenWave& into, const engine::ScreenWave& wave) {
  if (wave.amplitude == 0) return;
  if (into.amplitude == 0) {
    into = wave;
    return;
  }
  if (into.frequency != wave.frequency) {
    if (std::fabs(wave.amplitude) > std::fabs(into.amplitude)) into = wave;
    return;
  }
  // Each wave is a vector of length amplitude at angle phase. Two of 0.016 at phases 0 and pi/2
  // sum to about 0.0226 at pi/4.
  const float re = into.amplitude * std::cos(into.phase) + wave.amplitude * std::cos(wave.phase);
  const float im = into.amplitude * std::sin(into.phase) + wave.amplitude * std::sin(wave.phase);
  into.amplitude = std::sqrt(re * re + im * im);
  into.phase = into.amplitude > 0 ? std::atan2(im, re) : 0;
}

}  // namespace game
