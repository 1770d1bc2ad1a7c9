// A bridge piece that shakes when stood on and falls after a delay; it comes back after a
// while (AfterTime) or when the player respawns (PlayerDead).
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/game_state.h"

namespace game {

class Bridge : public engine::Component, public IListener {
 public:
  static void Describe();

  enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;     // seconds
  float delayFalling = 0.5f;  // seconds
  std::shared_ptr<engine::AudioClip> soundBridge;
  bool isWorking = false;
  engine::Vec3 oriPos;

  void OnStart() override;
  // Starts the fall (once until it is back).
  void Work();
  // Back in place, held again.
  void RespawnPos();
  void IOnRespawn() override;

 private:
  engine::Routine WorkCo();
};

}  // namespace game
