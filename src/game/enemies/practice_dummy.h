// A training dummy on the enemy base: it stands still, flinches when hit, hurts on contact like
// any enemy, and on death vanishes in its death effect (the object stays, dead, for the record).
#pragma once

#include "game/enemies/enemy.h"

namespace game {

class PracticeDummy : public Enemy {
 public:
  void Hit() override;
  void Die() override;

  static void Describe();
};

}  // namespace game
