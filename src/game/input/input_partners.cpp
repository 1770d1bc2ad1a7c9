/*
 * Reaches player members and scene components that may or may not exist. For the player, templates
 * choose at compile time between the real member and a fallback, and plain functions wrap them for
 * callers. Scene components are found at run time by comparing registered kinds across the
 * objects, and are then called by method name. A missing partner gives null, false, an empty list,
 * a default value or no action, so callers need no test of their own for the module.
 */
#include "game/input/input_partners.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/input/controller_input.h"
#include "game/player/player.h"

namespace game::partners {
namespace {

// The member templates below are instantiated with the real Player and GameManager, so each
// `requires` sees exactly the members those classes have today.

template <class P>
engine::SceneObject* CurrentLadder(const P& p) {
  // This test has to sit in a template: there a missing member makes the condition false, while in
  // an ordinary function it would not compile.
  if constexpr (requires { p.playerCheckLadderZone.Get(); }) {
    auto* zone = p.playerCheckLadderZone.Get();
    if (!zone) return nullptr;
    // Accepts currentLadder either as a method or as a handle field; with neither, the ladder is
    // unknown and the result is null.
    if constexpr (requires { zone->currentLadder(); }) {
      return zone->currentLadder();
    } else if constexpr (requires { zone->currentLadder.Get(); }) {
      return zone->currentLadder.Get();
    } else {
      return nullptr;
    }
  } else {
    return nullptr;
  }
}

template <class P>
bool ClimbingOf(const P& p) {
  // The condition is only checked for validity and never run, so nothing is dereferenced here. The
  // zone still needs its null test at run time.
  if constexpr (requires { p.playerCheckLadderZone.Get()->isClimbing; }) {
    auto* zone = p.playerCheckLadderZone.Get();
    return zone && zone->isClimbing;
  } else {
    return false;
  }
}

// Makes one reader per flag. Example: AllowPipeShoot with allowPipeShoot and true defines
// AllowPipeShootOf, which returns the player's member converted to bool, or true if Player has no
// such member.
#define BP_PLAYER_FLAG(Fn, member, fallback)      \
  template <class P>                              \
  bool Fn##Of(const P& p) {                       \
    if constexpr (requires { bool(p.member); }) { \
      return bool(p.member);                      \
    } else {                                      \
      return fallback;                            \
    }                                             \
  }
BP_PLAYER_FLAG(WallSliding, wallSliding, false)
BP_PLAYER_FLAG(AllowWaterZoneShoot, allowWaterZoneShoot, true)
BP_PLAYER_FLAG(AllowPipeShoot, allowPipeShoot, true)
BP_PLAYER_FLAG(AllowHangingRopeShoot, allowHangingRopeShoot, false)
BP_PLAYER_FLAG(AllowRopeType2Shoot, allowRopeType2Shoot, false)
BP_PLAYER_FLAG(CanJumpWhenHidingZone, canJumpWhenHidingZone, false)
#undef BP_PLAYER_FLAG

template <class P>
void MeleeOf(P& p) {
  // Without a matching member the body is empty and the call does nothing; the three templates
  // after this work the same way.
  if constexpr (requires { p.MeleeAttack(); }) p.MeleeAttack();
}
template <class P>
void RangeOf(P& p, bool power) {
  if constexpr (requires { p.RangeAttack(power); }) p.RangeAttack(power);
}
template <class P>
void CancelHoldingOf(P& p) {
  if constexpr (requires { p.CancelRangeHolding(); }) p.CancelRangeHolding();
}
template <class P>
void GrenadeOf(P& p) {
  if constexpr (requires { p.ThrowGrenade(); }) p.ThrowGrenade();
}
template <class G>
void RecordInputOf(G& gm, ControllerInput* input) {
  // Tests the assignment itself, so the member must also accept a ControllerInput pointer.
  if constexpr (requires { gm.controllerInput = input; }) gm.controllerInput = input;
}

// An entry can be found without being registered yet; it is treated like an unknown kind.
const engine::KindInfo* RegisteredKind(std::string_view kind) {
  const engine::KindInfo* k = engine::Kinds::Find(kind);
  return k && k->registered ? k : nullptr;
}

}  // namespace

// Takes the first match in the order of AllObjects, skipping removed objects, inactive ones and
// disabled components.
engine::Component* FindByKind(std::string_view kind) {
  const engine::KindInfo* k = RegisteredKind(kind);
  if (!k || !engine::Engine::Exists()) return nullptr;
  for (engine::SceneObject* o : engine::Engine::Get().AllObjects()) {
    if (o->IsRemoved() || !o->ActiveInHierarchy()) continue;
    for (engine::Component* c : o->GetComponents<engine::Component>())
      if (c->Enabled() && c->Kind().IsA(*k)) return c;
  }
  return nullptr;
}

// Tests the object but not the component's Enabled, so disabled components on active objects are
// listed too, unlike in FindByKind.
std::vector<engine::Component*> FindAllByKind(std::string_view kind) {
  std::vector<engine::Component*> out;
  const engine::KindInfo* k = RegisteredKind(kind);
  if (!k || !engine::Engine::Exists()) return out;
  for (engine::SceneObject* o : engine::Engine::Get().AllObjects()) {
    if (o->IsRemoved() || !o->ActiveInHierarchy()) continue;
    for (engine::Component* c : o->GetComponents<engine::Component>())
      if (c->Kind().IsA(*k)) out.push_back(c);
  }
  return out;
}

// Ignores whether the object or component is active; a derived kind counts as a match.
bool HasKind(const engine::SceneObject* obj, std::string_view kind) {
  const engine::KindInfo* k = RegisteredKind(kind);
  if (!k || !obj) return false;
  for (engine::Component* c : obj->GetComponents<engine::Component>())
    if (c->Kind().IsA(*k)) return true;
  return false;
}

bool CallMethod(engine::Component* c, std::string_view method) {
  if (!c) return false;
  const engine::MethodInfo* m = c->Kind().FindMethod(method);
  // A method that expects an argument is refused, because only an empty one could be passed.
  if (!m || m->arg != engine::ArgType::None) return false;
  m->call(*c, engine::MethodArg{});
  return true;
}

bool IsClimbing(const Player& p) {
  return ClimbingOf(p);
}

// An unknown ladder gives false. If the 8-direction kind is not registered, HasKind is false and
// any known ladder counts as ordinary.
bool IsOnOrdinaryLadder(const Player& p) {
  if (!ClimbingOf(p)) return false;
  engine::SceneObject* ladder = CurrentLadder(p);
  return ladder && !HasKind(ladder, "Ladder8DirsZone");
}

// These wrappers instantiate the templates where Player is fully defined, so the header needs only
// its forward declaration.
bool WallSliding(const Player& p) {
  return WallSlidingOf(p);
}
bool AllowWaterZoneShoot(const Player& p) {
  return AllowWaterZoneShootOf(p);
}
bool AllowPipeShoot(const Player& p) {
  return AllowPipeShootOf(p);
}
bool AllowHangingRopeShoot(const Player& p) {
  return AllowHangingRopeShootOf(p);
}
bool AllowRopeType2Shoot(const Player& p) {
  return AllowRopeType2ShootOf(p);
}
bool CanJumpWhenHidingZone(const Player& p) {
  return CanJumpWhenHidingZoneOf(p);
}

void MeleeAttack(Player& p) {
  MeleeOf(p);
}
void RangeAttack(Player& p, bool powerBullet) {
  RangeOf(p, powerBullet);
}
void CancelRangeHolding(Player& p) {
  CancelHoldingOf(p);
}
void ThrowGrenade(Player& p) {
  GrenadeOf(p);
}

void SetControllerInput(GameManager& gm, ControllerInput* input) {
  RecordInputOf(gm, input);
}

void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
  // The sound manager takes over here once the game has one; until then effects stay silent.
  (void)clip;
}

}  // namespace game::partners
