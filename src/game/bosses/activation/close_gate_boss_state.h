// The open or closed state of an arena gate, shared by the triggers that move it.
#pragma once

#include "engine/core/component.h"

namespace game {

class CloseGateBossState : public engine::Component {
 public:
  bool isClosed = true;

  void UpdateState(bool state) { isClosed = state; }

  static void Describe();
};

}  // namespace game
