// Empty marker components of the damage dealers (kept in the level content, read by presence).
#pragma once

#include "engine/core/component.h"

namespace game {

// Contact damage is not dealt to a player that stands higher than the object.
class CanBeJumpOn : public engine::Component {
 public:
  static void Describe();
};

// Marks a contact dealer in the content; nothing reads it.
class GiveDamageToPlayerX : public engine::Component {
 public:
  static void Describe();
};

// A path's holder in the content; it has no fields and does nothing.
class PathDefinition : public engine::Component {
 public:
  static void Describe();
};

}  // namespace game
