// A zip line: the player catches its handle within reach and rides it to the end at a set
// speed. Once ridden to its end it cannot be caught again until the next respawn.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "game/core/interfaces.h"

namespace game {

class RopeCatcher : public engine::Component, public IListener {
 public:
  static void Describe();
  float radius = 7;  // units around the handle within which the rope can be caught
  engine::LayerMask playerLayer;
  std::shared_ptr<engine::AudioClip> hangingRopeSound;
  engine::ObjectRef dot;          // the sliding handle
  engine::ObjectRef end;          // the point the player hangs from (moves with the handle)
  engine::ObjectRef beginPos;     // start of the ride
  engine::ObjectRef targetPoint;  // end of the ride
  float movingHangingSpeed = 10;  // units/s
  bool isInZone = false;
  bool isWorking = false;
  bool isFinishTheDestination = false;
  float targetPercent = 0;  // units travelled
  engine::Vec3 dotOripos;   // the handle's start (local)
  engine::Vec2 offsetBeginWithDot;
  engine::Ref<engine::LineRenderer> lineRend;
  float workingAngle = 45;  // no effect
  float speed = 10;         // no effect
  float offset = 90;        // no effect

  void OnStart() override;
  void OnUpdate() override;
  // Starts a ride (ignored when finished or running): the player hangs from `end`.
  void CatchTheRope();
  void Stop() { isWorking = false; }

  void IGameOver() override;
  void IOnRespawn() override;

 private:
  void DrawLine();
  void Ride();
};

}  // namespace game
