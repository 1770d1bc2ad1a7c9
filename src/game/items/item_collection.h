// A life or grenade pick-up: the player entering it adds `amount` to the stored lives or
// grenades.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class ItemCollection : public engine::Component {
 public:
  enum class ItemType { Bomb = 0, Live = 1 };

  ItemType item = ItemType::Bomb;
  int amount = 1;
  engine::ObjectRef Effect;  // template made at the pick-up when taken
  std::shared_ptr<engine::AudioClip> sound;

  static void Describe();
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
