// Bursts of shots: a ring of projectiles (SpreadBullet) or one or two shots sideways
// (TornadoBullet), fired when the burst object is enabled; the burst then switches itself off.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Projectile;

class SpreadBullet : public engine::Component {
 public:
  int numberBullet = 10;
  int damagePerBullet = 50;
  engine::Ref<game::Projectile> projectile;  // template
  float bulletSpeed = 5;

  // Fires the ring (only while the game is Playing) and deactivates the burst.
  void OnEnable() override;

  static void Describe();
};

}  // namespace game
