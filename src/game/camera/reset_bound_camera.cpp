/*
 * Slides the follow camera's horizontal limits in three steps. Entering the trigger picks the
 * camera, the starting limits, the direction and the target window; leaving it sets isActive;
 * OnUpdate then moves the limits each frame until the target is reached. The entry must come
 * first, since the later steps use what it stored.
 */
#include "game/camera/reset_bound_camera.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

// The manager's player comes first because a respawn can replace the one that entered; player_ is
// the fallback.
game::Player* ResetBoundCamera::SlidPlayer() const {
  if (const GameManager* gm = GameManager::Instance.Get())
    if (game::Player* p = gm->Player.Get()) return p;
  return player_.Get();
}

void ResetBoundCamera::OnTriggerEnter(engine::Collider& other) {
  // Entries during a slide are ignored, so its window and direction stay fixed until it ends.
  if (isActive || !other.Owner()) return;
  game::Player* p = other.Owner()->GetComponent<game::Player>();
  if (!p) return;
  targetCamera = CameraFollow::Instance.Get();
  if (!targetCamera) targetCamera = engine::FindFirst<CameraFollow>();
  player_ = p;
  if (const engine::Camera* main = engine::Camera::Main()) {
    // The slide starts from the edges in view, not from the camera's old limits: a centre at 10
    // with half width 8 gives 2 and 18.
    const float x = main->Owner()->Position().x;
    startMinX = x - main->HalfWidth();
    startMaxX = x + main->HalfWidth();
  }
  const float triggerX = Owner()->Position().x;
  // The side the player comes from sets the direction. With the trigger at 50 and the default
  // distances the window is 48 to 65 going right, 35 to 52 going left.
  if (triggerX > p->Owner()->Position().x) {
    moveDir = MOVEDIR::Left2Right;
    leftPoint = triggerX - 2;
    rightPoint = triggerX + distanceLocalRight;
  } else {
    moveDir = MOVEDIR::Right2Left;
    leftPoint = triggerX - distanceLocalLeft;
    rightPoint = triggerX + 2;
  }
}

void ResetBoundCamera::OnTriggerExit(engine::Collider& other) {
  // Only a slide armed by an entry runs: one needs the camera and window picked there.
  if (!targetCamera || !other.Owner() || !other.Owner()->GetComponent<game::Player>()) return;
  isActive = true;
}

void ResetBoundCamera::OnUpdate() {
  if (!isActive) return;
  game::Player* p = SlidPlayer();
  // Repeated every frame of the slide, as a respawn meanwhile sets isPlaying on the new player.
  if (p) p->isPlaying = false;
  const float step = slideSpeed * engine::time::Delta();
  bool done = false;
  if (moveDir == MOVEDIR::Left2Right) {
    startMinX = std::min(startMinX + step, leftPoint);
    startMaxX = std::min(startMaxX + step, rightPoint);
    // The left edge decides the end. From 40 and 56 towards 48 and 65, it arrives after 8 units
    // with the right edge at 64, which is then set to 65.
    if (startMinX >= leftPoint) {
      startMaxX = rightPoint;
      done = true;
    }
  } else {
    startMinX = std::max(startMinX - step, leftPoint);
    startMaxX = std::max(startMaxX - step, rightPoint);
    // Mirror case: the right edge decides and the left one is set to its target.
    if (startMaxX <= rightPoint) {
      startMinX = leftPoint;
      done = true;
    }
  }
  if (CameraFollow* cam = targetCamera.Get()) {
    cam->_min.x = startMinX;
    cam->_max.x = startMaxX;
  }
  if (!done) return;
  isActive = false;
  if (p) p->isPlaying = true;
  if (!canUseAgain) Owner()->RemoveComponent(this);
}

void ResetBoundCamera::Describe() {
  engine::RegisterEnum<MOVEDIR>("MOVEDIR", {{"Left2Right", 0}, {"Right2Left", 1}});
  engine::Register<ResetBoundCamera>("ResetBoundCamera")
      .Base<engine::Component>()
      .Field("canUseAgain", &ResetBoundCamera::canUseAgain)
      .Field("distanceLocalRight", &ResetBoundCamera::distanceLocalRight)
      .Field("distanceLocalLeft", &ResetBoundCamera::distanceLocalLeft)
      .Field("slideSpeed", &ResetBoundCamera::slideSpeed)
      .Field("targetCamera", &ResetBoundCamera::targetCamera);
}

}  // namespace game
