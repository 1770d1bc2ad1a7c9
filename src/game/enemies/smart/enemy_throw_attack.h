// A smart enemy's grenade throw on an arc.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"

namespace game {

class EnemyThrowAttack : public engine::Component {
 public:
  enum class ThrowAction { WaitPlayerInRange = 0, ThrowAuto = 1 };

  ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
  float angleThrow = 60;  // degrees, when facing right
  float throwForce = 300;
  float addTorque = 100;
  float throwRate = 0.5f;  // cooldown, seconds
  engine::ObjectRef throwPosition;
  engine::ObjectRef _Grenade;  // grenade template
  float delayWhenContactGround = 0;
  int makeDamage = 100;
  float radius = 3;
  std::shared_ptr<engine::AudioClip> soundAttack;  // never played
  engine::ObjectRef fireFX;                        // template
  float lastShoot = -1000;
  engine::LayerMask targetPlayer;
  engine::ObjectRef checkPoint;
  float radiusDetectPlayer = 5;
  bool isAttacking = false;  // never set

  bool AllowAction() const;
  // Auto throwers always; otherwise a target within radiusDetectPlayer of checkPoint.
  bool CheckPlayer();
  // Starts the cooldown (only with a grenade to throw).
  void Action();
  // Throws a grenade: at angleThrow facing right, always 135 degrees facing left.
  void Throw(bool isFacingRight);

  static void Describe();
};

}  // namespace game
