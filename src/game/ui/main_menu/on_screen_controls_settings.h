// The player's size and opacity of the on-screen controls, and their hiding while a game
// controller plays (they come back at the first touch or click). Sits on the controls' canvas
// object; the rectangles it scales keep their corner anchors.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class OnScreenControlsSettings : public engine::Component {
 public:
  static void Describe();

  std::vector<engine::Ref<engine::RectTransform>> scaled;
  engine::Ref<engine::CanvasGroup> group;  // this object's when unset

  void OnCreate() override;
  void OnUpdate() override;

  // Reads the stored size and opacity.
  void Apply();
  // Every instance in the scene (the options changed).
  static void ApplyAll();
  bool HiddenForController() const { return hiddenForController_; }

 private:
  float opacity_ = 1;
  bool hiddenForController_ = false;
};

}  // namespace game
