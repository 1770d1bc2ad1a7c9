// The god-mode pick-up: god mode at once, or god modes added to the store for the action
// button.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/items/power_ups/power_up_types.h"

namespace game {

class Player;

class GodItemProp : public engine::Component {
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;
  GodmodeType type = GodmodeType::Kill;
  float damage = 50;
  float timeUse = 10;
  std::shared_ptr<engine::AudioClip> sound;

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine CollectCo(Player* player);
  bool collecting_ = false;
};

}  // namespace game
