// The shield pick-up: puts a shield on the player at once, or adds shields to the store for the
// action button.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/items/power_ups/power_up_types.h"

namespace game {

class Player;

class ShieldCollect : public engine::Component {
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;  // stored shields given instead
  EffectNo effectType = EffectNo::Effect1;
  float time = 7;
  int hits = 3;
  engine::ObjectRef Shield;  // template carrying Shield
  engine::ObjectRef hitFX;
  std::shared_ptr<engine::AudioClip> soundCollect;
  bool isWork = false;

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine CollectCo(Player* player);
  bool collecting_ = false;
};

}  // namespace game
