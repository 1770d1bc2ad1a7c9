// Sets the damage of every contact damage dealer of a boss's shot template, its inactive
// children included, on the shot's first frame.
#pragma once

#include "engine/core/component.h"

namespace game {

class BossSpreadBulletSetDamage : public engine::Component {
 public:
  int damage = 30;

  void OnStart() override;

  static void Describe();
};

}  // namespace game
