// A smart enemy's shots: pooled projectiles, one per cooldown or in bursts.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class EnemyRangeAttack : public engine::Component {
 public:
  bool allowAimPlayer = true;
  engine::ObjectRef firePoint;
  float bulletSpeed = 10;  // handed to the shot
  int damage = 30;
  engine::ObjectRef bullet;     // Projectile template
  float shootingRate = 2;       // seconds between bursts
  int multiShoot = 1;           // shots per burst
  float multiShootRate = 0.2f;  // seconds between the shots of a burst
  std::shared_ptr<engine::AudioClip> soundAttack;
  float lastShoot = -1000;
  int multiShootCounter = 0;

  // True when the cooldown has passed, and the cooldown starts again.
  bool AllowAction();
  // Fires one shot of the burst along the facing.
  void Shoot(bool isFacingRight);

  static void Describe();

 private:
  engine::Routine ShootCo(bool isFacingRight);
};

}  // namespace game
