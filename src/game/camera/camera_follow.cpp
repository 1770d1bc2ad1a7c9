/*
 * Each late update runs one chain: the target's box pushes the focus area, the focus area's
 * movement sets the look-ahead, the zoom is eased, and the smoothed position is clamped to the
 * limits and written. OnStart has to find the limits before any following begins, and OnUpdate
 * only keeps the idle time that the zoom reads. The look-ahead and the smoothing velocities carry
 * over from frame to frame, so the motion depends on earlier frames as well as on the target.
 */
#include "game/camera/camera_follow.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/level_map_type.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"
#include "game/util/smooth_damp.h"

namespace game {
namespace {

// Moves from a towards b by the share r, held to 0..1 so that a long frame lands on b instead of
// passing it.
float Ease(float a, float b, float r) {
  return a + (b - a) * std::min(1.0f, std::max(0.0f, r));
}

// Lower limit first. A view wider than the level (lo above hi) sits at the lower limit
// wherever the target is, rather than jumping between the two limits as the target passes lo.
float Clamp(float v, float lo, float hi) {
  // With lo 5 and hi 3, every v gives 5.
  if (v < lo || hi < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// Half the view's height. Without a main camera it is 0, and the limits then hold the view's
// centre rather than its edges.
float MainSize() {
  const engine::Camera* main = engine::Camera::Main();
  return main ? main->orthographicSize : 0.0f;
}

}  // namespace

float CameraFollow::CameraHalfWidth() const {
  const engine::Camera* main = engine::Camera::Main();
  return main ? main->HalfWidth() : 0.0f;
}

void CameraFollow::ZoomIn(float value) {
  isZooming = true;
  ZoomSize = value;
}

void CameraFollow::ZoomOut() {
  isZooming = false;
}

// Tries the controller's own collider first, then a collider on the player's object. `box` is
// written only when the result is true.
bool CameraFollow::TargetBox(engine::Bounds2& box) const {
  const game::Player* p = target.Get();
  if (!p) return false;
  const Controller2D* c = p->controller.Get();
  if (!c) c = p->GetComponent<Controller2D>();
  const engine::BoxCollider* collider = c ? c->boxcollider.Get() : nullptr;
  if (!collider) collider = p->GetComponent<engine::BoxCollider>();
  if (!collider) return false;
  box = collider->GetBounds();
  return true;
}

namespace {
// Searches depth first, so a match deep under an early child comes before a later direct child.
// The root itself is not tested.
engine::SceneObject* FindNamed(const engine::SceneObject& root, std::string_view name) {
  for (engine::SceneObject* c : root.Children()) {
    if (c->Name() == name) return c;
    if (engine::SceneObject* d = FindNamed(*c, name)) return d;
  }
  return nullptr;
}
}  // namespace

void CameraFollow::OnStart() {
  Instance = this;
  if (GameManager* gm = GameManager::Instance.Get()) target = gm->Player;
  if (!target) target = engine::FindFirst<game::Player>();
  engine::Bounds2 box;
  if (TargetBox(box)) {
    // When the player has no box yet, OnLateUpdate builds the area on the first frame that has
    // one.
    focusArea = FocusArea(box, focusAreaSize);
    focusAreaReady_ = true;
  }

  // A level built by number at start-up is not there when the scene's references resolve; its
  // limits are then the level's own "Bounds" object.
  if (!Bounds)
    if (const LevelMapType* level = LevelMapType::Instance.Get())
      if (engine::SceneObject* b = FindNamed(*level->Owner(), "Bounds"))
        Bounds = b->GetComponent<engine::BoxCollider>();
  engine::BoxCollider* bounds = Bounds.Get();
  if (!bounds) {
    engine::log::Error("Add the Bounds object (BoxCollider2D) to limit the camera");
    // Setup ends here without limits: isFollowing keeps its value, false by default, and no camera
    // or zoom sizes are taken.
    return;
  }
  const engine::Bounds2 b = bounds->GetBounds();
  // The limits are copied once, so moving the Bounds object later does not change them.
  _min = b.min;
  _max = b.max;
  isFollowing = true;
  camera = GetComponent<engine::Camera>();

  if (const engine::Camera* cam = camera.Get()) {
    maxSize = originalSize = cam->orthographicSize;
    // A starting size of 5 with minPercent 80 gives an idle size of 4.
    minSize = cam->orthographicSize * minPercent / 100;
  }
  if (!followY) originalFollowY = Owner()->Position().y;
}

void CameraFollow::OnUpdate() {
  const GameManager* gm = GameManager::Instance.Get();
  // Time outside play is not counted as idle.
  if (!gm || gm->State != GameState::Playing) return;
  timeCounting += engine::time::Delta();
  bool moved = engine::input::AnyKey();
  const game::Player* p = target.Get();
  if (!p) p = gm->Player.Get();
  // Compares the squared length, so input shorter than 0.00001 counts as none.
  if (p) moved = moved || p->input.x * p->input.x + p->input.y * p->input.y >= 1e-10f;
  if (moved) timeCounting = 0;
}

void CameraFollow::OnLateUpdate() {
  if (!isFollowing) return;
  if (!target) {
    if (GameManager* gm = GameManager::Instance.Get()) target = gm->Player;
  }
  engine::Bounds2 box;
  if (!TargetBox(box)) return;
  if (!focusAreaReady_) {
    focusArea = FocusArea(box, focusAreaSize);
    focusAreaReady_ = true;
  } else {
    focusArea.Update(box);
  }
  const float dt = engine::time::Delta();

  // While the box moves inside the focus area the velocity is 0 and the look-ahead target stays as
  // it was.
  if (focusArea.velocity.x != 0) {
    lookAheadDirX = focusArea.velocity.x > 0 ? 1.0f : -1.0f;
    const Controller2D* c = target->controller.Get();
    const float inputX = c ? c->playerInput.x : 0.0f;
    // Only input in the direction of travel earns the full look-ahead, and it also re-arms the
    // single quarter step below.
    if (inputX != 0 && (inputX > 0) == (lookAheadDirX > 0)) {
      lookAheadStopped = false;
      targetLookAheadX = lookAheadDirX * lookAheadDstX;
    } else if (!lookAheadStopped) {
      // Carried along without steering (stopped, pushed, reversed): close only a quarter of the
      // way, once, so the view does not swing over.
      lookAheadStopped = true;
      // With a distance of 4, a current look-ahead of -4 and movement to the right, the new target
      // is -4 + 8 / 4 = -2.
      targetLookAheadX =
          currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4;
    }
  }

  engine::Camera* cam = camera.Get();
  if (cam) {
    float wanted = maxSize;
    float rate = speed;
    // A requested zoom wins over the idle zoom and uses its own rate.
    if (isZooming) {
      wanted = ZoomSize;
      rate = zoomSpeed;
    } else if (allowZoomInZoomOut && timeCounting >= timeDelay) {
      wanted = minSize;
    }
    cam->orthographicSize = Ease(cam->orthographicSize, wanted, rate * dt);
  }

  currentLookAheadX =
      SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);
  const engine::Vec3 here = Owner()->Position();
  float y = SmoothDamp(here.y, focusArea.centre.y + verticalOffset, smoothVelocityY,
                       verticalSmoothTime, dt);
  float x = focusArea.centre.x + currentLookAheadX;

  // Read after the zoom step, so the clamp uses the size this frame is drawn with when this camera
  // is the main one.
  const float halfWidth = CameraHalfWidth();
  const float size = MainSize();
  x = Clamp(x, _min.x + halfWidth, _max.x - halfWidth);
  y = Clamp(y, _min.y + size, _max.y - size);
  // A locked x keeps its present value even outside the limits, because this comes after the
  // clamp.
  if (!followX) x = here.x;
  if (!followY) {
    y = SmoothDamp(here.y, originalFollowY, smoothVelocityY, verticalSmoothTime, dt);
    // The locked height is still held within the limits.
    y = Clamp(y, _min.y + size, _max.y - size);
  }
  Owner()->SetPosition({x, y, -10});
}

void CameraFollow::OnRemove() {
  if (Instance.Get() == this) Instance = nullptr;
}

void CameraFollow::Describe() {
  engine::RegisterRecord<FocusArea>("FocusArea")
      .Field("centre", &FocusArea::centre)
      .Field("velocity", &FocusArea::velocity)
      .Field("left", &FocusArea::left)
      .Field("right", &FocusArea::right)
      .Field("top", &FocusArea::top)
      .Field("bottom", &FocusArea::bottom);
  engine::Register<CameraFollow>("CameraFollow")
      .Base<engine::Component>()
      .Field("Bounds", &CameraFollow::Bounds)
      .Field("verticalOffset", &CameraFollow::verticalOffset)
      .Field("lookAheadDstX", &CameraFollow::lookAheadDstX)
      .Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
      .Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
      .Field("focusAreaSize", &CameraFollow::focusAreaSize)
      .Field("allowZoomInZoomOut", &CameraFollow::allowZoomInZoomOut)
      .Field("timeDelay", &CameraFollow::timeDelay)
      .Field("speed", &CameraFollow::speed)
      .Field("minPercent", &CameraFollow::minPercent)
      .Field("zoomSpeed", &CameraFollow::zoomSpeed)
      .Field("followX", &CameraFollow::followX)
      .Field("followY", &CameraFollow::followY)
      .Field("isFollowing", &CameraFollow::isFollowing)
      .Field("_min", &CameraFollow::_min)
      .Field("_max", &CameraFollow::_max)
      .Method("ZoomIn", &CameraFollow::ZoomIn)
      .Method("ZoomOut", &CameraFollow::ZoomOut);
}

}  // namespace game
