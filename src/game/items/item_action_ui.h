// The HUD's power-up actions. For now: the stop-time action, which freezes and resumes every
// listener of the scene (enemies, traps, platforms).
#pragma once

#include "engine/core/component.h"
#include "game/core/interfaces.h"

namespace game {

class ItemActionUI : public engine::Component, public IListener {
 public:
  static void Describe();
  // Logs "OnTriggerEnter2DIOnStopMovingOn", sends IOnStopMovingOn to every active listener
  // component in scene order, and marks the stop timer active.
  void StopMovingEnemyOn();
  // Sends IOnStopMovingOff the same way and marks the stop timer inactive.
  void StopMovingEnemyOff();
  // A death while time is stopped lets everything move again.
  void IGameOver() override;
};

}  // namespace game
