// Interfaces shared by the player, enemies, items, level objects and the controls. A call into
// a part of the game that comes later goes through one of these (or a real member) so that it
// compiles against the real thing and does nothing only because nothing implements it yet.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace game {

class CheckPoint;
class Player;
enum class GameState;  // game_state.h

// Receives the game manager's broadcasts (and the stop-time item's); most implementations leave
// most operations empty.
class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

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

// Where the player is relative to the touched object.
enum class CONTACT_POS { Left = 0, Right = 1, Above = 2, Below = 3 };

// Objects that react to the player touching them (landing on them or from the side).
class IPlayerContactEvent {
 public:
  virtual ~IPlayerContactEvent() = default;
  // `hitPoint` in world units.
  virtual void OnPlayerContact(CONTACT_POS contactPos, engine::Vec2 hitPoint) = 0;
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

// A mine that an enemy places: set up right after it is created (damage at the centre, blast
// radius in units); with `blowUpImmediately` it explodes at once.
class IMiner {
 public:
  virtual ~IMiner() = default;
  virtual void Init(bool blowUpImmediately, int damageMax, float damageRadius) = 0;
};

// Drops the object's reward items (the item dropper of enemies and bricks).
class ISpawnItem {
 public:
  virtual ~ISpawnItem() = default;
  virtual void SpawnItem() = 0;
};

// The on-screen rope control: the jump control catches a rope in reach through it.
class IRopeControl {
 public:
  virtual ~IRopeControl() = default;
  // A rope is within reach of the player.
  virtual bool HasCurrentRope() const = 0;
  // Catches the rope within reach.
  virtual void Click() = 0;
};

// A cannon the player stands in; the jump control fires every one the controls know.
class ICannon {
 public:
  virtual ~ICannon() = default;
  virtual void FireCannon() = 0;
};

// The ladder checker on the player's object.
class ILadderClimbing {
 public:
  virtual ~ILadderClimbing() = default;
  // Climbing a ladder now.
  virtual bool IsClimbing() const = 0;
  // The ladder being climbed lets the player move sideways too (an 8-direction ladder).
  virtual bool IsOnEightDirectionLadder() const = 0;
};

// The advertising front of the run, as the game flow calls it. Absent until an advertising
// component registers itself; every caller tests for that first.
class IAdvertising {
 public:
  virtual ~IAdvertising() = default;
  // May show an interstitial at this point of play (the front decides).
  virtual void ShowNormalAd(GameState state) = 0;
  virtual bool isRewardedAdReady() = 0;
  // Shows a rewarded advertisement; `onResult(true)` once it was watched to the end.
  virtual void ShowRewardedAd(std::function<void(bool watched)> onResult) = 0;

  static inline engine::Ref<IAdvertising> Instance;
};

// The shield power-up while it protects the player: it takes the player's hits.
class IShield {
 public:
  virtual ~IShield() = default;
  // A hit the shield takes instead of the player.
  virtual void Hit(engine::SceneObject* instigator) = 0;
  // Ends the shield at once (the player died).
  virtual void StopShield() = 0;

  static inline engine::Ref<IShield> Instance;  // the scene's shield, while one exists
};

// The character holder of the run: it tells each play scene which character template the
// player uses, and a partner character that loses all its health hands back through it to the
// character it replaced.
class ICharacterHolder {
 public:
  virtual ~ICharacterHolder() = default;
  virtual void SwichBackToOriginalPlayer() = 0;
  // The character template a play scene builds its player from, or null for the scene's own.
  virtual engine::SceneObject* PickedCharacter() const = 0;
  // Re-reads which characters are bought (after the saved progress was erased).
  virtual void UpdateUnlockCharacter() = 0;

  static inline engine::Ref<ICharacterHolder> Instance;
};

// The shop pop-up of a play scene: the in-game menu shows it again after its first opening.
class IShopMenuPopup {
 public:
  virtual ~IShopMenuPopup() = default;
  virtual void Show() = 0;
};

}  // namespace game
