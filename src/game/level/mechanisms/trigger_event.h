// A trigger volume that reacts when the player enters it; kinds derived from it decide how.
#pragma once

#include "engine/core/component.h"

namespace game {

class TriggerEvent : public engine::Component {
 public:
  static void Describe();
  // Called by the player on entering this object's trigger volume.
  virtual void OnContactPlayer() {}
};

}  // namespace game
