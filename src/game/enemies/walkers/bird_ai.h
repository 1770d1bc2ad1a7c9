// The bird: a walker that can fly straight at the player, hovering once close enough.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "game/enemies/walkers/enemy_ai.h"

namespace game {

class BirdAI : public EnemyAI {
 public:
  // The bird starts its chase when the player comes within detectDistance (while set).
  bool chasePlayer = true;
  float chaseSpeed = 3;         // units/s
  float offsetPlayerY = 0.5f;   // units above the player's position it aims at
  float finishDistance = 0.5f;  // units: closer than this it hovers
  engine::Ref<engine::Animator> animator;
  std::string hitEventName = "n/a";
  std::string deadEventName = "n/a";
  bool isChasing = false;
  float _directionFace = 1;

  void OnUpdate() override;
  void OnLateUpdate() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;
  // Starts flying at the player (also callable by content).
  void StartChasing() { isChasing = true; }

  static void Describe();
};

}  // namespace game
