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
  numberOfJumpLeft = numberOfJumpMax;
  lastLetGoRopePointTime = engine::time::Now();
}

void Player::HoldRopePoint() {
  if (!isGrabRopePoint) return;
  engine::SceneObject* point = ropePoint.Get();
  if (!point) {
    isGrabRopePoint = false;
    return;
  }
  // The hand (GrabRopePoint) goes to the point; without a hand the player's origin does.
  Vec3 handOffset{};
  if (engine::SceneObject* hand = GrabRopePoint.Get())
    handOffset = Owner()->Position() - hand->Position();
  const Vec3 at = point->Position() + handOffset;
  Owner()->SetPosition({at.x, at.y, Owner()->Position().z});
}

}  // namespace game
