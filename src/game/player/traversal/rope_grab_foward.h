// A hook point: offered to the player's grappling rope while the player is within reach, then
// resting for a cool-down after each grab.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/render/animator.h"
#include "engine/render/animator_ids.h"
#include "game/core/interfaces.h"

namespace game {

class RopeGrabFoward : public engine::Component, public IListener {
 public:
  static void Describe();
  float radius = 5;  // units of reach around the point
  engine::LayerMask playerLayer;
  float coolDownTime = 1;  // seconds before the point can be used again
  bool isUsed = false;
  engine::Ref<engine::Animator> anim;

  void OnStart() override;
  // Every frame: offers itself to the grappling rope, or withdraws.
  void OnUpdate() override;
  // A grab used the point: unusable for coolDownTime.
  void Used();
  void CanReUse() { isUsed = false; }
  void IOnRespawn() override { isUsed = false; }

 private:
  engine::AnimatorIds<1> canGrabId_{{"canGrab"}};
};

}  // namespace game
