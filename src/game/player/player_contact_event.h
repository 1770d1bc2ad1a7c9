// Objects that react to the player touching them (landing on them or from the side).
#pragma once

#include "engine/core/math.h"

namespace game {

// Where the player is relative to the touched object.
enum class CONTACT_POS { Left = 0, Right = 1, Above = 2, Below = 3 };

class IPlayerContactEvent {
 public:
  virtual ~IPlayerContactEvent() = default;
  virtual void OnPlayerContact(CONTACT_POS contactPos, engine::Vec2 hitPoint) = 0;
};

}  // namespace game
