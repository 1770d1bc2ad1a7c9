// A help overlay of the menu scene, shown and hidden by buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class MainMenuHelper : public engine::Component {
 public:
  static void Describe();
  engine::ObjectRef Helper;

  void ShowHelper();
  void HideHelper();
};

}  // namespace game
