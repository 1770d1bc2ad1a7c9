// A fade-in at scene start: a full-screen colour over everything, the interface included,
// thinning to nothing over `time` seconds; then the object removes itself.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game {

class CameraFadeInEffect : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> whiteTexture;  // drawn tinted; a plain rectangle when unset
  engine::Color color = engine::Color::Black();
  float time = 1;  // seconds
  float currentTime = 0;
  engine::Color colorLerp;

  static void Describe();

  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;
};

}  // namespace game
