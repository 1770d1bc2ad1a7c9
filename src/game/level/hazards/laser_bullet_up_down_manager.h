// Sends laser shots in from its position, one to each of its points in turn.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/game_state.h"

namespace game {

class LaserBulletupDownManager : public engine::Component, public IListener {
 public:
  static void Describe();

  engine::ObjectRef laserBullet;  // template
  std::vector<engine::ObjectRef> Points;
  float delaySpawn = 1;   // seconds
  float delayAttack = 1;  // seconds
  engine::Vec2 directAttack{1, -1};
  int numberBullet = 1;
  bool isStop = false;

  void OnStart() override;
  void Init(engine::Vec2 dirAttack, int numberBullet);
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  engine::Routine SpawnCo();
};

}  // namespace game
