// The player's grenade throw: a copy of the grenade template lobbed from the throw point along
// angleThrow, at most once per throwRate seconds.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class GrenadeAttack : public engine::Component {
 public:
  engine::ObjectRef throwPosition;  // where grenades appear; the player's object when empty
  engine::ObjectRef _Grenade;       // template with a Grenade and a rigid body
  float angleThrow = 60;            // degrees above the facing direction
  float throwForce = 300;           // along the throw angle, continuous-force mode
  float addTorque = 100;
  float throwRate = 0.5f;  // least seconds between two throws
  int makeDamage = 100;
  float radius = 3;
  float lastThrow = -99;  // game time of the last throw

  // A grenade template is set and throwRate seconds passed since the last throw.
  bool AllowAction() const;
  // Throws one grenade towards the facing side.
  void Throw(bool isFacingRight);

  static void Describe();
};

}  // namespace game
