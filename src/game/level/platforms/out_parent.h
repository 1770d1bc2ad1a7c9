// Leaves its parent on the first frame (keeping its world placement), so that an object can be
// authored under another one and still move on its own.
#pragma once

#include "engine/core/component.h"

namespace game {

class OutParent : public engine::Component {
 public:
  static void Describe();
  void OnStart() override;
};

}  // namespace game
