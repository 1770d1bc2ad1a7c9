// A smart enemy that calls minions onto the ground in front of it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"

namespace game {

class EnemyCallMinion : public engine::Component {
 public:
  engine::ObjectRef minion;  // template
  engine::LayerMask layerAsGround;
  float delayCallMin = 3;  // seconds between calls, least
  float delayCallMax = 6;  // seconds between calls, most
  float distanceMin = 1;   // units in front
  float distanceMax = 3;
  int numberMinionMax = 3;  // live minions at most
  float lastCallTime = 0;
  bool isSpawning = false;
  float delaySpawn = 0;
  std::vector<engine::ObjectRef> listEnemy;

  void OnStart() override;
  // How many called minions are still active.
  int numberEnemyLive() const;
  bool CanCallMinion() const;
  // Places one minion on the ground in front; without ground there, tries again 0.1 s later.
  void CallMinion(bool isFacingRight);

  static void Describe();
};

}  // namespace game
