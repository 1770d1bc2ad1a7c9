// The player's shot: one saved bullet per shot, a shot at most every fireRate seconds, created
// fireDelay seconds after the press at the muzzle, flying the way the player then faces.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class Projectile;

class RangeAttack : public engine::Component {
 public:
  engine::ObjectRef FirePoint;               // the muzzle
  float bulletPointPosX = 0;                 // FirePoint's local x, taken on the first frame
  engine::Ref<game::Projectile> Projectile;  // template
  float normalDamage = 50;
  float fireDelay = 0;  // seconds from the press to the shot
  float fireRate = 0;   // least seconds between two shots
  float nextFire = 0;   // game time from which the next shot is allowed
  bool inverseDirection = false;
  std::shared_ptr<engine::AudioClip> shootSound;
  float shootSoundVolume = 0.5f;
  float holdingTime = 1;  // seconds of holding that charge a shot (the charge changes nothing)
  float holdingTimeCounter = 1;
  bool isHolding = false;
  bool checkHolding = false;

  void OnStart() override;
  void OnUpdate() override;

  // Spends a bullet and starts the delayed shot; false (nothing spent) without bullets or
  // before nextFire.
  bool Fire(bool powerBullet, bool isHold);
  void CheckingHoldButton() { checkHolding = true; }
  void CancleHolding();

  static void Describe();

 private:
  engine::Routine DelayShot();
};

}  // namespace game
