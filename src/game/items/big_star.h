// One of the three big stars of a level: touching it sets the run-wide flag of its ID.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/interfaces.h"

namespace game {

class BigStar : public engine::Component, public ITriggerPlayer {
 public:
  int ID = 1;  // 1 to 3; other IDs set no flag
  std::shared_ptr<engine::AudioClip> sound;
  engine::ObjectRef collectFX;  // template made at the star (no rotation) when taken
  bool isWork = false;

  static void Describe();
  // Each level starts with none of its big stars taken.
  void OnCreate() override;
  // Sound, the flag of ID, the effect, and the star switched off; only once.
  void OnTrigger() override;
};

}  // namespace game
