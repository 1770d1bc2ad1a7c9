// A smart enemy that blinks when a target comes near, then blows itself up with a mine.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class Enemy;

class EnemyBomberAttack : public engine::Component, public IBomberAttack {
 public:
  engine::LayerMask targetPlayer;
  engine::ObjectRef checkPoint;
  float checkRadius = 2;
  engine::ObjectRef enemyBomb;  // mine template (an IMiner)
  int damageMax = 100;          // damage at the centre of the blast
  float damageRadius = 5;
  bool allowCheckTarget = false;
  float delayBlowUp = 1;  // seconds of blinking
  std::shared_ptr<engine::AudioClip> soundActiveBomb;
  bool isBlowingUp = false;
  bool isBlewUp = false;
  engine::Ref<Enemy> ownerEnemy;

  void OnStart() override;
  void OnUpdate() override;
  // Arms the sensor: a target within checkRadius starts the blinking.
  void Attack() { allowCheckTarget = true; }
  // Places the mine, which explodes at once (once only).
  void BlowUp() override;

  static void Describe();

 private:
  engine::Routine BlowUpCo();
};

}  // namespace game
