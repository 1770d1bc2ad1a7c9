// Plays a platform's "contact" animation once, when the player first lands on it from above.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"

namespace game {

class PlatformAnimation : public engine::Component {
 public:
  static void Describe();

  engine::Ref<engine::Animator> anim;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
