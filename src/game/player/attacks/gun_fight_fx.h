// The muzzle flash of a gun: its animator's "fire" trigger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"

namespace game {

class GunFightFX : public engine::Component {
 public:
  engine::Ref<engine::Animator> animFX;

  void Fire();

  static void Describe();
};

}  // namespace game
