// The run-wide settings object of the first scene: frame rate, screen resolution, the number
// of levels and the frame-time overlay. It survives scene loads.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class GameMode : public engine::Component {
 public:
  static inline engine::Ref<GameMode> Instance;

  bool showInfor = true;                     // draw the frame-time overlay
  int setFPS = 60;                           // target frame rate
  bool setScreenResolution = true;           // set the resolution on the first frame
  engine::Vec2 screenResolution{1280, 720};  // its y is the rendering height
  int totalLevel = 18;                       // the next-level button goes home past it
  float deltaTime = 0;                       // smoothed unscaled frame time (seconds)

  static void Describe();
  void OnCreate() override;
  void OnStart() override;
  void OnGui() override;

  // The rendering size for a screen of `screenW` × `screenH` pixels: the height from
  // screenResolution.y, the width keeping the screen's shape (integer arithmetic).
  static engine::Vec2 RenderSize(engine::Vec2 screenResolution, int screenW, int screenH);
  // "16.7 ms (60 fps)" for a frame time in seconds.
  static std::string InfoText(float deltaTime);

  void OpenFacebook() {}
  void OpenStoreLink() {}
  void OpenGooglePlayLink() {}
};

}  // namespace game
