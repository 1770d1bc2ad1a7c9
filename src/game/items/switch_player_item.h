// The partner pick-up: landing on it from above swaps the player for another character for a
// while (the character holder brings the first one back when the time is up).
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class Player;

// The character a pick-up hands over: None, or the character with that Player.ID.
enum class PlayerNext { None = 0, Player1 = 1, Player2 = 2, Player3 = 3, Player4 = 4, Player5 = 5 };

class SwitchPlayerItem : public engine::Component, public IListener {
 public:
  static void Describe();
  // Seconds a partner time lasts when timeUseNewPlayer is 0.
  static constexpr float kWithoutEnd = 2147483648.0f;

  PlayerNext switchPlayer = PlayerNext::None;
  float timeUseNewPlayer = 10;  // seconds as the partner; 0: without end
  bool isWorked = false;
  std::shared_ptr<engine::AudioClip> sound;
  float soundVolume = 0.5f;
  engine::ObjectRef Effect;  // template

  void OnTriggerEnter(engine::Collider& other) override;
  void IOnRespawn() override;
  // A pick-up left where a partner was given up: the character taking its place stands in it,
  // so it is taken only after a moment (once the player has stepped off and comes back).
  void Drop();

 private:
  engine::Routine TakeCo(Player* player);
  double ignoreUntil_ = 0;  // game clock
};

}  // namespace game
