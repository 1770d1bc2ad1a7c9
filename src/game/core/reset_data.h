// The component behind the reset-progress buttons of the menu screens.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SoundManager;

class ResetData : public engine::Component {
 public:
  static void Describe();
  engine::Ref<SoundManager> soundManager;  // found on the first frame

  void OnStart() override;
  // Click sound, and the highest passed level back to 0.
  void Reset();
  // Click sound, every stored key erased, and the active scene reloaded in the background.
  void ResetGame();
};

}  // namespace game
