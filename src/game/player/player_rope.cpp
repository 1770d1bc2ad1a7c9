// The player's side of ropes: leaving a zip line, catching and holding a grab point.
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/player/player.h"
#include "game/player/traversal/rope_grab_foward_player.h"

namespace game {

using engine::Vec3;

void Player::ExitTheRope() {
  isRoping = false;
  isHaningRope = false;
  Owner()->SetParent(nullptr, true);
  Owner()->SetRotation(engine::Quat::Identity());
}

bool Player::CheckRopeGrabFoward() {
  RopeGrabFowardPlayer* grab = RopeGrabFowardPlayer::Instance.Get();
  if (!grab || grab->Owner() != Owner()) return false;
  if (grab->isAvailable()) {
    grab->GrabRopeAction();
    isCannonFiring = false;
    return true;
  }
  return grab->isWorking;
}

void Player::CatchRopePoint(engine::SceneObject* point) {
  if (!point) return;
  if (engine::time::Now() - lastLetGoRopePointTime < catchRopePointRate) return;
  ropePoint = point;
  isGrabRopePoint = true;
}

void Player::LetGoRopePoint() {
  isGrabRopePoint = false;
  ropeSwing = 0;
  heldPointKnown_ = false;
  numberOfJumpLeft = numberOfJumpMax;
  lastLetGoRopePointTime = engine::time::Now();
}

void Player::HoldRopePoint() {
  engine::SceneObject* point = isGrabRopePoint ? ropePoint.Get() : nullptr;
  if (!point) {
    isGrabRopePoint = false;
    ropeSwing = 0;
    heldPointKnown_ = false;
    return;
  }
  // A point on a swing carries the player: its speed toward the facing side picks the frames.
  const engine::Vec2 now = point->Position().xy();
  const float dt = engine::time::Delta();
  ropeSwing = heldPointKnown_ && dt > 0
                  ? (now.x - heldPointAt_.x) / dt * (isFacingRight() ? 1.0f : -1.0f)
                  : 0.0f;
  heldPointAt_ = now;
  heldPointKnown_ = true;
  // The hand (GrabRopePoint) goes to the point; without a hand the player's origin does.
  Vec3 handOffset{};
  if (engine::SceneObject* hand = GrabRopePoint.Get())
    handOffset = Owner()->Position() - hand->Position();
  const Vec3 at = point->Position() + handOffset;
  Owner()->SetPosition({at.x, at.y, Owner()->Position().z});
}

}  // namespace game
