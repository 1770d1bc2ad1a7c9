// A slow-motion zone: the global time scale is `speed` while the player is inside.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class SlowGameSpeed : public engine::Component {
 public:
  float speed = 0.5f;       // time scale inside
  bool canUseAgain = true;  // false: the zone slows only once
  bool isWorking = false;
  float ori = 1;  // time scale found on the first frame

  static void Describe();
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Time scale to `speed` / back to `ori`.
  void Begin();
  void End();

 private:
  // The player slowed by this zone; a player that dies or is replaced inside never leaves it,
  // so its absence ends the slow motion too.
  engine::ObjectRef inside_;
  bool tracking_ = false;
};

}  // namespace game
