// The item an enemy drops: a coin, bullets, a magnet or health. Placed with gravity off it waits
// to be touched; thrown out with gravity it falls, may be collected once it stops rising, and
// is removed some seconds later.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class ItemType : public engine::Component, public ITriggerPlayer {
 public:
  enum class Type { coin = 0, bullet = 1, magnet = 2, health = 3 };

  Type itemType = Type::coin;
  int amount = 1;  // coins, bullets or health given
  int points = 10;
  float soundVol = 0.8f;
  std::shared_ptr<engine::AudioClip> sound;
  bool gravity = false;
  float timeLiveAfterSpawned = 6;  // seconds after it starts to fall
  engine::Vec2 forceSpawn{-5, 5};  // x: range of the sideways speed; y: upward speed
  engine::ObjectRef effect;        // shown on collection (from the object pool)
  float magnetTime = 10;           // seconds of magnet given by a magnet item
  bool isCollected = false;
  bool allowCollect = false;

  static void Describe();
  void OnStart() override;
  // Called by the dropping enemy right after making the item: a (0, 0) push keeps forceSpawn;
  // coins and bullets collect themselves 0.5 s later if they may be collected by then.
  void Init(bool useGravity, engine::Vec2 pushForce);
  // Gives the item once, when it may be collected, then removes it.
  void Collect();
  void OnTrigger() override { Collect(); }

 private:
  engine::Routine SpawnCo();
};

}  // namespace game
