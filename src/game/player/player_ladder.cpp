// The player's side of ladders: climbing up, down and sideways, leaving at the top, landing,
// jumping off and falling through the floor the ladder passes through.
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/input/controller_input.h"
#include "game/player/player.h"
#include "game/player/traversal/player_check_ladder_zone.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Null until OnStart has filled playerCheckLadderZone, and also when the player has no such
// component, so callers test the result.
PlayerCheckLadderZone* Player::LadderChecker() const {
  return engine::MemoCast<PlayerCheckLadderZone>(playerCheckLadderZone.Get());
}

bool Player::BoxOverlapsCollisionMask() const {
  const Controller2D* c = controller.Get();
  const auto* box = GetComponent<engine::BoxCollider>();
  if (!c || !box) return false;
  const Vec2 centre = Owner()->Position().xy() + box->offset;
  // The player's own box may lie in its mask: look past it.
  for (engine::Collider* hit :
       engine::physics::OverlapBoxAll(centre, box->WorldSize(), 0, c->collisionMask))
    if (hit->Owner() != Owner() && !hit->isTrigger) return true;
  return false;
}

// True tells MoveLeft and MoveRight to drop the press. An 8-direction ladder takes it as climbing
// speed and never refuses; an ordinary one refuses while the player's box is inside something
// solid, such as a floor the ladder passes through.
bool Player::LadderRefusesSideMove(float dir) {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!l) return false;
  const bool eight = l->isClimbing && l->isEightDirectionLadder();
  if (eight) {
    velocity.x = dir * l->climbSpeed;
    return false;
  }
  if ((l->isClimbing || l->fallingOffFromLadder) && BoxOverlapsCollisionMask()) return true;
  return false;
}

// Callers must have checked that LadderChecker is not null. The player is lined up with the
// ladder's x, and the speed set here lasts until the controls or LadderFrame change it, as gravity
// is off while climbing.
void Player::StartClimbing(float direction) {
  PlayerCheckLadderZone* l = LadderChecker();
  if (const engine::SceneObject* ladder = l->currentLadder.Get()) {
    const Vec3 p = Owner()->Position();
    Owner()->SetPosition({ladder->Position().x, p.y, 0});
  }
  l->isClimbing = true;
  velocity.x = 0;
  velocity.y = direction * l->climbSpeed;
}

// The result says whether MoveUp may accept the press, not whether climbing began: it is also true
// when there is no ladder zone.
bool Player::LadderMoveUp() {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!isPlaying || !l || !l->isInLadderZone) return true;
  if (isGrounded() && !l->isLadderAbove()) return false;
  StartClimbing(1);
  return true;
}

void Player::LadderMoveDown() {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!l || !l->isInLadderZone) return;
  // In the air any ladder zone catches the player. On the ground a ladder must continue below, or
  // the climb would press against the floor.
  if (!isGrounded() || l->isLadderBelow()) {
    StartClimbing(-1);
    isClimbOnTop = false;
  }
}

// True means the jump is fully dealt with and Jump returns; false lets Jump carry on, either
// because there was no climb or after a sideways leap.
bool Player::LadderJump() {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!l || !l->isClimbing) return false;
  const int ground = engine::Layers::NameToLayer("Ground");
  const bool groundNear =
      ground >= 0 && engine::physics::OverlapCircle(Owner()->Position().xy(), 1.25f,
                                                    engine::LayerMask::Bit(ground));
  const ControllerInput* ci = ControllerInput::Instance.Get();
  const bool right = ci && ci->isHoldingRight;
  const bool left = ci && ci->isHoldingLeft;
  // Close to the ground, or with no direction held, the player simply drops off; a leap needs both
  // room and a side.
  if (groundNear || (!right && !left)) {
    JumpOffFromLadder();
    return true;
  }
  l->isClimbing = false;
  // With both directions held, right wins.
  input.x = right ? 1.0f : -1.0f;
  if (isFacingRight() != right) Flip();
  velocity.x = input.x * moveSpeed;
  velocity.y = maxJumpVelocity;
  PlaySfx(jumpSound, jumpSoundVolume);
  numberOfJumpLeft = numberOfJumpMax;
  return false;
}

void Player::JumpOffFromLadder() {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!l) return;
  l->fallingOffFromLadder = true;
  // Switches off the controller's physics handling so the player can drop through the floor;
  // LadderFallOffEnds must switch it back on.
  if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
  l->ClearLadder();
}

void Player::LadderFallOffEnds() {
  PlayerCheckLadderZone* l = LadderChecker();
  // Waits until the box is clear of everything solid. Ending the fall earlier would bring
  // collisions back while the player is still inside the floor.
  if (!l || !l->fallingOffFromLadder || BoxOverlapsCollisionMask()) return;
  l->fallingOffFromLadder = false;
  if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
}

void Player::LadderFrame() {
  PlayerCheckLadderZone* l = LadderChecker();
  if (!l || !l->isClimbing) return;
  // Climbing holds the speed the controls gave; on an ordinary ladder there is no sideways
  // motion at all, on an 8-direction one the held direction moves at the climb speed.
  velocity.x = l->isEightDirectionLadder() ? input.x * l->climbSpeed : 0;
  // Rising with the box centre no longer on the ladder means the top is reached. The small hop
  // carries the player over the edge, and gravity applies again from this frame.
  if (velocity.y > 0 && !l->checkLadderWithPoint(LadderBoxCentre())) {
    l->isClimbing = false;
    velocity.y = minJumpVelocity;
  }
}

Vec2 Player::LadderBoxCentre() const {
  // The box centre can differ from the object's position, which serves only when there is no box.
  if (const auto* box = GetComponent<engine::BoxCollider>()) return box->GetBounds().Center();
  return Owner()->Position().xy();
}

void Player::StopClimbing() {
  if (PlayerCheckLadderZone* l = LadderChecker()) l->isClimbing = false;
}

}  // namespace game
