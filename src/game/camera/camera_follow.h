// The play scene's follow camera: for now its level limits, which the player and bosses read.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/core/game_state.h"

namespace game {

class CameraFollow : public engine::Component, public IListener {
 public:
  static constexpr int kExecutionOrder = 100;
  static inline engine::Ref<CameraFollow> Instance;

  engine::Ref<engine::BoxCollider> Bounds;  // the level's limit rectangle
  engine::Vec2 _min, _max;                  // lower-left and upper-right level limits
  bool isFollowing = false;

  void OnStart() override;
};

}  // namespace game
