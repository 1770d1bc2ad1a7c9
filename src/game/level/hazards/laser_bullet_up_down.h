// A laser shot that first flies to a point beside the screen, waits, then crosses the level at
// a slant; any damage removes it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"

namespace game {

class LaserBulletUpDown : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  static void Describe();

  engine::ObjectRef player;
  float speedMin = 2, speedMax = 3;
  float speed = 0;
  engine::Vec2 direction;
  float timeToLive = 5;           // seconds
  engine::ObjectRef ExplosionFx;  // not used
  bool allowPlaying = false;
  bool moveToTarget = false;
  float timeCouint = 0;
  engine::ObjectRef target;
  engine::Vec2 directAttack{1, -1};
  float moveDownAngle = -20;  // degrees
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  // Flies to `pos`, waits `delayAttack` seconds there, then attacks along `dirAttack`'s side.
  void MoveToFirstTarget(engine::SceneObject* pos, float delayAttack, engine::Vec2 dirAttack);
  void StartApproach(engine::SceneObject* pos, float delayAttack);
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  engine::Routine ApproachCo(float delayAttack);
};

}  // namespace game
