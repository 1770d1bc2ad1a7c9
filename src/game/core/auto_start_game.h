// Starts play by itself in a play scene that has no in-game menu to do it (sandbox scenes).
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class AutoStartGame : public engine::Component {
 public:
  static void Describe();
  float delay = 0;  // scaled seconds after the first frame

  void OnStart() override;

 private:
  engine::Routine StartCo();
};

}  // namespace game
