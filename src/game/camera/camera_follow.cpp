#include "game/camera/camera_follow.h"

#include "engine/core/log.h"

namespace game {

void CameraFollow::OnStart() {
  Instance = this;
  engine::BoxCollider* bounds = Bounds.Get();
  if (!bounds) {
    engine::log::Error("Add the Bounds object (BoxCollider2D) to limit the camera");
    return;
  }
  engine::Bounds2 b = bounds->GetBounds();
  _min = b.min;
  _max = b.max;
  isFollowing = true;
}

}  // namespace game
