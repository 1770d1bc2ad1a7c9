// An item that walks along the ground (with the ray-cast controller), turning at walls and,
// unless it may fall, at ledges. It stands still while the player is not playing.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class Controller2D;

class MovingItem : public engine::Component {
 public:
  float gravity = 35;
  float moveSpeed = 3;
  bool canBeFallDown = false;                         // walks off ledges instead of turning
  std::shared_ptr<engine::AudioClip> soundCollected;  // played when the item goes
  engine::Vec3 velocity;
  engine::Vec2 direction{1, 0};
  float velocityXSmoothing = 0;

  static void Describe();
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnRemove() override;

 private:
  void Turn();
  engine::Ref<Controller2D> controller_;
  bool isPlaying_ = false;
};

}  // namespace game
