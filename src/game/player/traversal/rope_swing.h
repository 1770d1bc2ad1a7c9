// A swinging grab point: a rope hangs from this object (the pivot) with a grab point at its
// end, and rocks like a pendulum. The player catches the point as any grab
// point (CheckRopePlayer on the point), rides the swing and lets go with a jump. The swing
// moves only while the game is being played.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_state.h"

namespace game {

class RopeSwing : public engine::Component, public IListener {
 public:
  static void Describe();

  engine::ObjectRef point;                       // the grab point at the rope's end
  engine::Ref<engine::LineRenderer> lineRend;    // the drawn rope, pivot to point
  float length = 3;                              // units from the pivot to the point
  float maxAngle = 40;                           // degrees either side of hanging straight down
  float period = 2.6f;                           // seconds for one swing there and back
  float phase = 0;                               // seconds into the swing at the start
  std::shared_ptr<engine::AudioClip> grabSound;  // the player's hands closing on the point
  bool isStop = false;                           // held still (game over until the respawn)
  float clock = 0;                               // seconds of play swung so far
  float angle = 0;                               // degrees from straight down, + toward +x
  bool isHeld = false;                           // the player holds the point
  bool isPlayStarted = false;                    // play has started (the start panel is gone)

  void OnStart() override;
  void OnUpdate() override;
  void IPlay() override { isPlayStarted = true; }
  void IGameOver() override { isStop = true; }
  void IOnRespawn() override { isStop = false; }

  // The swing's angle (degrees) after `seconds` of swinging.
  float AngleAt(float seconds) const;
  // Places the point for the current angle and redraws the rope.
  void Place();
};

}  // namespace game
