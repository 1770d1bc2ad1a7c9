// Parallax: three repeating background layers (renderers carried by the camera) whose texture
// offsets follow the camera's sideways travel at their own speeds, so each layer seems to
// move at its own distance. Moves every physics step or every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/renderers.h"

namespace game {

enum class Follow { FixedUpdate = 0, Update = 1 };

class BackGroundControllerX : public engine::Component {
 public:
  // Every frame after the follow camera has moved (OnLateUpdate), so the layers match the
  // camera as drawn; or every physics step.
  static constexpr int kExecutionOrder = 200;

  Follow timeBase = Follow::Update;
  engine::Ref<engine::Renderer> Background;
  engine::Ref<engine::Renderer> Midground;
  engine::Ref<engine::Renderer> Forceground;
  float speedBG = 0;  // texture repeats per world unit of camera travel
  float speedMG = 0;
  float speedFG = 0;
  engine::Ref<engine::Camera> target;  // the main camera, taken on the first frame
  float startPosX = 0;

  static void Describe();

  // The texture offset x of a layer at camera travel `d`: the remainder of d × speed by 1,
  // with the sign of d × speed.
  static float LayerOffset(float d, float speed);

  void OnStart() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;

 private:
  void Move();
};

}  // namespace game
