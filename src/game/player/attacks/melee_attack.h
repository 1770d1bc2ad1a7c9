// The player's melee swing: a circle of reach around MeleePoint, dealt at the frame of the
// swing animation that connects (animation events call CheckEnemy and the combo operations).
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace game {

class MeleeAttack : public engine::Component {
 public:
  engine::LayerMask CollisionMask;
  bool multiDamage = false;  // every target in reach, or only the nearest
  float damageToGive = 0;
  engine::Vec2 pushObject{5, 1};
  engine::ObjectRef MeleePoint;     // centre of the reach; the player's object when empty
  float attackZone = 0.7f;          // reach radius, world units
  float attackRate = 0.2f;          // seconds between two swings
  float lastTimeAttack = -99;       // game time of the last swing
  engine::ObjectRef DetectEnemies;  // switched on during the swing
  std::shared_ptr<engine::AudioClip> soundAttack;
  engine::ObjectRef hitFX;  // template

  // True (and the swing's time taken) when more than attackRate seconds passed since the last.
  bool CanAttack();
  void ComboKillOn();
  void ComboKillOff();
  // True while the swing's detector is switched on (the player ignores knockback then).
  bool IsSwinging() const;
  // Deals the swing's damage to what is in reach.
  void CheckEnemy();
  void PlaySoundAttack(int combo);
  // The swing ended: the player's "combo_" back to 0, the detector off.
  void ComboEnd();

  static void Describe();
};

}  // namespace game
