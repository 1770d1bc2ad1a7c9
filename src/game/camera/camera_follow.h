// The play scene's follow camera: a focus rectangle around the character that only moves when
// the character's box pushes its sides, a look-ahead in the walking direction, smoothed vertical
// motion, the view clamped to the level's limits, and an eased zoom (normal, idle, requested).
// Its limits `_min` / `_max` are shared: the player stops at them and dies below them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "game/camera/focus_area.h"
#include "game/core/game_state.h"

namespace game {

class Player;

class CameraFollow : public engine::Component, public IListener {
 public:
  static void Describe();
  // After the player's late update, so the camera sees this frame's position.
  static constexpr int kExecutionOrder = 100;
  static inline engine::Ref<CameraFollow> Instance;

  engine::Ref<engine::BoxCollider> Bounds;  // the level's limit rectangle
  float verticalOffset = 0;                 // units added to the focus centre's y
  float lookAheadDstX = 0;                  // units
  float lookSmoothTimeX = 0;                // seconds
  float verticalSmoothTime = 0;             // seconds
  engine::Vec2 focusAreaSize;               // units
  bool allowZoomInZoomOut = false;
  float timeDelay = 3;       // idle seconds before the idle zoom
  float speed = 10;          // rate of the normal and idle zoom, per second
  float minPercent = 80;     // idle size as a percentage of the starting size
  float maxSize = 0;         // starting orthographic size
  float minSize = 0;         // minPercent % of maxSize
  float timeCounting = 0;    // seconds since the last input
  engine::Vec2 _min, _max;   // lower-left and upper-right level limits
  bool isFollowing = false;  // true once Bounds was found; others switch it off and on
  engine::Ref<game::Player> target;
  game::FocusArea focusArea;
  engine::Ref<engine::Camera> camera;
  float currentLookAheadX = 0;
  float targetLookAheadX = 0;
  float lookAheadDirX = 0;
  float smoothLookVelocityX = 0;
  float smoothVelocityY = 0;
  bool lookAheadStopped = false;
  float zoomSpeed = 1;  // rate of the requested zoom, per second
  bool isZooming = false;
  float originalSize = 0;
  float ZoomSize = 0;
  bool followX = true;
  bool followY = true;
  float originalFollowY = 0;

  // Half the main camera's view width in world units (orthographic size × aspect); 0 without
  // a main camera.
  float CameraHalfWidth() const;
  // Eases the camera towards orthographic size `value` until ZoomOut().
  void ZoomIn(float value);
  // Ends the requested zoom: the camera eases back to its normal (or idle) size.
  void ZoomOut();

  void OnStart() override;
  void OnUpdate() override;      // the idle timer
  void OnLateUpdate() override;  // the follow
  void OnRemove() override;

 private:
  // The followed character's collision box in world units; false when there is none.
  bool TargetBox(engine::Bounds2& box) const;
  bool focusAreaReady_ = false;
};

}  // namespace game
