// A trigger volume that hands the player another parameter set, or carries it like a conveyor.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/player/player_parameter.h"

namespace game {

class OverrideParameterZone : public engine::Component {
 public:
  static void Describe();
  bool canWalkOnThis = false;
  std::string layerCanWalk = "Ground";
  game::PlayerState zone = game::PlayerState::Ground;
  bool isOverridParameter = false;
  PlayerParameter overrideParameter;
  bool isOverrideAcceleration = false;
  float overrideAcc = 1;
  bool isUseAddForce = false;
  float forceMoveSpeed = 1;  // world units per second along the player's own x axis

  // Moves its object to the layer `layerCanWalk` when the player may walk on it.
  void OnStart() override;
};

}  // namespace game
