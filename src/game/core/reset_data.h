// The component behind the reset-progress buttons of the menu screens.
#pragma once

#include "engine/core/component.h"

namespace game {

class ResetData : public engine::Component {
 public:
  static void Describe();
  // Sets the highest passed level back to 0.
  void Reset();
  // Erases every stored key and reloads the active scene in the background.
  void ResetGame();
};

}  // namespace game
