// The first boss's attack schedule: steps in order, each waiting a random delay, then for the
// player in sight and the game in play, and starting one attack picked at random from the
// step's own list; after the last step it wraps to the first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/bosses/first_boss/boss_1_types.h"

namespace game {

class BOSS_1;

struct AttackOrder {
  float delayMin = 1;  // seconds
  float delayMax = 2;  // seconds
  std::vector<Attacks> attackRandomList;
};

class Boss1AttackOrder : public engine::Component {
 public:
  engine::Ref<BOSS_1> BossTarget;  // the own object's boss when empty
  std::vector<AttackOrder> attackOrders;
  engine::RoutineHandle AttackCoWork;
  int current = 0;  // the step to run next; kept across restarts

  void OnEnable() override;
  // Stops a running schedule and starts it again from the current step.
  void Play();

  static void Describe();

 private:
  engine::Routine AttackCo();
};

}  // namespace game
