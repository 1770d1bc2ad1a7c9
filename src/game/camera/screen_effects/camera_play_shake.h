// One earthquake on the camera: the drawn world's rows slide sideways in a travelling wave
// (engine::ScreenEffectState::wave) for `Duration` seconds, then the component removes itself.
// Where the front end cannot draw image effects it disables itself and shows nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/render/screen_effects.h"

namespace game {

class CameraPlay_Shake : public engine::Component {
 public:
  float Size = 1;      // strength: rows slide by up to Size * 0.008 of the view height
  float Duration = 1;  // seconds
  float Speed = 15;    // radians of wave phase per second
  float Value = 0.5f;  // kept for content; zeroed when added
  float Timer = 0;     // 0..1 over Duration
  float TimeX = 1;     // seconds of wave time, wrapped at 100
  // Waves per view height of the distortion.
  static constexpr float kFrequency = 3;

  static void Describe();

  // Removes the effect at once.
  void ForceDestroy();
  // This effect's part of the wave at its current time (zero amplitude when disabled).
  engine::ScreenWave Wave() const;
  // Adds a wave to `into`: waves of one frequency add as phasors, so two earthquakes running
  // together make one wave; another frequency replaces a weaker wave.
  static void AddWave(engine::ScreenWave& into, const engine::ScreenWave& wave);

  CameraPlay_Shake() = default;
  // A copy draws its own wave once enabled.
  CameraPlay_Shake(const CameraPlay_Shake& o)
      : Component(o),
        Size(o.Size),
        Duration(o.Duration),
        Speed(o.Speed),
        Value(o.Value),
        Timer(o.Timer),
        TimeX(o.TimeX) {}
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  int effect_ = 0;
};

}  // namespace game
