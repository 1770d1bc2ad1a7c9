// Swaps the background for a blurred copy of it (menus, dialogue) and back, and fades the
// blurred copy's colour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderers.h"

namespace game {

class BlurBackgroundX : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // the blurred copy of the background
  engine::Ref<engine::Camera> paraCamera;      // the background camera
  engine::ObjectRef backgroundObj;             // the scene object named "Background"

  static void Describe();

  // Shows the blurred copy and hides the background; with beforePlayer the background camera
  // draws after the main one (depth 1).
  void TurnOn(bool beforePlayer);
  // Hides the blurred copy, puts the background camera back (depth -0.5), shows the background.
  void TurnOff();
  // Fades the blurred copy's material colour to `color` over `speed` seconds.
  void ChangeColor(engine::Color color, float speed);

  void OnStart() override;

 private:
  void ShowSprite(bool shown);
};

}  // namespace game
