// A deadly volume: at the end of the frame something enters it, it kills the player (or hurts
// it with the kill damage), and optionally enemies or anything at all.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/physics/physics.h"

namespace game {

class KillPlayerOnTouch : public engine::Component {
 public:
  bool killEnemies = false;
  bool killAnything = false;    // deactivates whatever enters
  bool ignoreShield = false;    // kills through a shield
  bool thisIsKillZone = false;  // kills even a hidden player

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe();

 private:
  engine::Routine KillAtEndOfFrame(engine::Ref<engine::Collider> other);
};

}  // namespace game
