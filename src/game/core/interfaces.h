// Interfaces shared by the player, enemies, items and level objects.
#pragma once

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace game {

class CheckPoint;
class Player;

// Anything that can be hurt: the player, enemies, shots, breakable blocks and more.
class ICanTakeDamage {
 public:
  virtual ~ICanTakeDamage() = default;
  // `force` in world units per second, `instigator` may be null, `hitPoint` in world units.
  virtual void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                          engine::Vec3 hitPoint) = 0;
};

// A trigger volume that reacts when the player enters it (checkpoints, pick-ups, the flag).
class ITriggerPlayer {
 public:
  virtual ~ITriggerPlayer() = default;
  virtual void OnTrigger() = 0;
};

// Declared by some enemies and items; the respawn itself broadcasts IOnRespawn instead.
class IPlayerRespawnListener {
 public:
  virtual ~IPlayerRespawnListener() = default;
  virtual void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) = 0;
};

// An enemy's bomber attack module: the enemy blows itself up.
class IBomberAttack {
 public:
  virtual ~IBomberAttack() = default;
  virtual void BlowUp() = 0;
};

// A shake effect on an object (a shocked enemy trembles).
class IShakingHelper {
 public:
  virtual ~IShakingHelper() = default;
  // Starts shaking; `loop` keeps it going until StopShake.
  virtual void DoShake(bool loop) = 0;
  virtual void StopShake() = 0;
};

}  // namespace game
