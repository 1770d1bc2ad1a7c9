// The magnet: a trigger volume that moves with the player; while it works, every coin staying
// in it gains one more pull toward the player each physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class Magnet : public engine::Component {
 public:
  static inline engine::Ref<Magnet> Instance;

  engine::ObjectRef icon;  // HUD object shown while the magnet works
  bool isWorking = false;
  // A magnet of the scene (not a child of the player) keeps itself on the current player, at
  // this offset from its feet, so it stays with every character and every respawn.
  bool followPlayer = false;
  engine::Vec2 followOffset{0, 0.75f};

  static void Describe();
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnFixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  // Works for `timeUse` scaled seconds; a new call restarts the full time.
  void ActiveMagnet(float timeUse);

 private:
  engine::Routine WorkCo(float timeUse);
  engine::RoutineHandle work_;
};

}  // namespace game
