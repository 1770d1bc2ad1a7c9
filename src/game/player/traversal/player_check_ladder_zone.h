// The ladder checker on the player's object: finds the ladder the player's box overlaps and
// keeps the climbing state the player's controls and updates act on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace game {

class Player;

class PlayerCheckLadderZone : public engine::Component, public ILadderClimbing {
 public:
  static void Describe();
  engine::LayerMask layerAsLadder;  // layers of ladder objects
  float climbSpeed = 3;             // units/s
  bool isInLadderZone = false;
  bool isClimbing = false;
  bool isClimbingLadder8Dir = false;  // mirrored from the player's animator parameter
  engine::ObjectRef currentLadder;
  bool fallingOffFromLadder = false;  // the player just left a ladder and moves without collisions
  engine::Ref<Player> player;

  void OnStart() override;
  // Every frame: the ladder under the player's box, unless it is falling off one.
  void OnUpdate() override;

  // True if a circle of radius 0.01 at `point` (world units) overlaps a ladder.
  bool checkLadderWithPoint(engine::Vec2 point) const;
  // A ladder lies within 0.1 units straight above the top of the player's box.
  bool isLadderAbove() const;
  // A ladder lies within 0.1 units straight below a point 0.5 under the bottom of the box.
  bool isLadderBelow() const;
  // The overlapped ladder carries a Ladder8DirsZone marker.
  bool isEightDirectionLadder() const;
  // Leaves the ladder state entirely (a jump off, a hit, a respawn).
  void ClearLadder();

  bool IsClimbing() const override { return isClimbing; }
  bool IsOnEightDirectionLadder() const override { return isEightDirectionLadder(); }

 private:
  bool PlayerBounds(engine::Bounds2& out) const;
};

}  // namespace game
