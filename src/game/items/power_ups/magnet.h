// The magnet: a trigger volume that moves with the player; while it works, every coin staying
// in it gains one more pull toward the player each physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class Magnet : public engine::Component {
 public:
  static inline engine::Ref<Magnet> Instance;

  engine::ObjectRef icon;  // HUD object shown while the magnet works
  bool isWorking = false;

  static void Describe();
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider& other) override;
  // Works for `timeUse` scaled seconds; a new call restarts the full time.
  void ActiveMagnet(float timeUse);

 private:
  engine::Routine WorkCo(float timeUse);
  engine::RoutineHandle work_;
};

}  // namespace game
