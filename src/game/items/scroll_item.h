// One of the three hidden scrolls of a level. Touched, it flies into its HUD slot and gives its
// coins; a scroll taken in an earlier won play of the level is gone from the start.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class ScrollItem : public engine::Component, public ITriggerPlayer, public IListener {
 public:
  int ID = 1;  // 1 to 3: its HUD slot and its saved key
  std::shared_ptr<engine::AudioClip> sound;
  engine::ObjectRef effect;  // template made at the scroll when taken
  int giveCoin = 100;
  bool isCollected = false;
  float moveToTargetSpeed = 5;  // flight progress per second (1 = the whole way)
  engine::Vec2 startPos;

  static void Describe();
  // Sets the run's flag of its ID (with a game mode), then flies to its HUD slot; only once.
  void OnTrigger() override;
  // With a game mode, a scroll saved as taken lights its slot and goes.
  void IPlay() override;

 private:
  engine::Routine FlyCo();
};

}  // namespace game
