// A smart enemy's close attack: a hit in a circle, timed by the animation's key frames.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"

namespace game {

class EnemyMeleeAttack : public engine::Component {
 public:
  engine::LayerMask targetPlayer;
  engine::ObjectRef checkPoint;  // origin of the sight ray
  engine::ObjectRef meleePoint;  // centre of the hit circle
  float detectDistance = 1;      // units
  float meleeRate = 1;           // cooldown, seconds
  float lastShoot = -1000;
  bool isAttacking = false;
  engine::ObjectRef MeleeObj;           // shown only for melee attackers
  float meleeAttackZone = 0.7f;         // hit radius, units
  float meleeAttackCheckPlayer = 0.1f;  // never read
  int meleeDamage = 20;
  std::vector<std::shared_ptr<engine::AudioClip>> soundAttacks;

  // The cooldown has passed.
  bool AllowAction() const;
  // A ray from checkPoint ahead over detectDistance hits a target.
  bool CheckPlayer(bool isFacingRight);
  // Starts the cooldown.
  void Action();
  void EndAttack() { isAttacking = false; }
  // The key frame of the blow: damages the nearest target in the circle, plays a sound.
  void Check4Hit();
  // The end of the blow: ends the attack one second later.
  void EndCheck4Hit();

  static void Describe();
};

}  // namespace game
