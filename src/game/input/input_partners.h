// What the controls need from components that other modules add over time (attacks, ladders,
// ropes, cannons, the menus, the sound manager). Each read or call here works whether or not
// that module exists yet: player members are found at compile time (a member that is not there
// reads as its documented default, a call to it does nothing), scene components are found by
// their registered kind name and called through their registered methods.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
struct AudioClip;
}  // namespace engine

namespace game {

class ControllerInput;
class GameManager;
class Player;

// The on-screen rope control implements this so that the jump control can catch a rope in
// reach (it is found in the scene by this interface).
class IRopeControl {
 public:
  virtual ~IRopeControl() = default;
  // A rope is within reach of the player.
  virtual bool HasCurrentRope() const = 0;
  // Catches the rope within reach.
  virtual void Click() = 0;
};

namespace partners {

// --- scene components by kind name ---
// First active, enabled component whose kind is `kind` (or derives from it), or null. Null
// also when no such kind is registered.
engine::Component* FindByKind(std::string_view kind);
// Every active component of the kind, in creation order.
std::vector<engine::Component*> FindAllByKind(std::string_view kind);
// Whether the object carries a component of the kind.
bool HasKind(const engine::SceneObject* obj, std::string_view kind);
// Calls a registered method without argument; false when the component or method is missing.
bool CallMethod(engine::Component* c, std::string_view method);

// --- player state added by other modules (defaults when the member does not exist) ---
bool IsClimbing(const Player& p);
// Climbing on a ladder that is not an 8-direction ladder (sideways presses only hold).
bool IsOnOrdinaryLadder(const Player& p);
bool WallSliding(const Player& p);
bool AllowWaterZoneShoot(const Player& p);    // [true]
bool AllowPipeShoot(const Player& p);         // [true]
bool AllowHangingRopeShoot(const Player& p);  // [false]
bool AllowRopeType2Shoot(const Player& p);    // [false]
bool CanJumpWhenHidingZone(const Player& p);  // [false]

// --- player operations added by other modules (nothing when absent) ---
void MeleeAttack(Player& p);
void RangeAttack(Player& p, bool powerBullet);
void CancelRangeHolding(Player& p);
void ThrowGrenade(Player& p);

// Records the input component on the game manager when it has a place for it.
void SetControllerInput(GameManager& gm, ControllerInput* input);
// Plays a sound effect through the sound manager; silent until the game has one.
void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);

}  // namespace partners
}  // namespace game
