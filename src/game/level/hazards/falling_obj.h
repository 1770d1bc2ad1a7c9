// A loose object under physics (released by the content): it goes back where it started when
// the player respawns and holds still while stop-time runs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/core/game_state.h"

namespace game {

class FallingObj : public engine::Component, public IListener {
 public:
  static void Describe();

  engine::Vec2 originalPos;
  engine::Ref<engine::Rigidbody> rig;
  bool isFalling = false;

  void OnStart() override;
  void IOnRespawn() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace game
