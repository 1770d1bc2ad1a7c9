// A health bar sprite scaled horizontally with the player's health.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Player;

class HealthBar : public engine::Component {
 public:
  static void Describe();

  engine::ObjectRef forceGroundSprite;  // scaled horizontally
  engine::Ref<game::Player> player;

  void OnStart() override;
  void OnUpdate() override;

 private:
  void FindPlayer();
};

}  // namespace game
