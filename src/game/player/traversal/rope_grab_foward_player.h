// The grappling rope on the player: aims at the nearest hook point ahead within reach, throws
// the hook at it and pulls the player there, stopping short at anything solid on the way.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/line_renderer.h"

namespace game {

class Player;
class RopeGrabFoward;

class RopeGrabFowardPlayer : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<RopeGrabFowardPlayer> Instance;
  engine::Ref<engine::LineRenderer> lineRen;        // the thrown rope
  engine::Ref<engine::LineRenderer> lineRenDetect;  // aiming line to the chosen point
  engine::Ref<RopeGrabFoward> currentRopeInRange;
  engine::ObjectRef startRopePoint;  // the hand the rope leaves from
  float moveSpeed = 20;              // units/s of the hook and of the pulled player
  float pushForceWhenReached = 15;   // units/s given on arrival
  std::shared_ptr<engine::AudioClip> throwSound;
  std::shared_ptr<engine::AudioClip> hookGrabPointSound;
  engine::ObjectRef hook;      // template
  engine::ObjectRef ropeHook;  // the one copy of the hook, inactive between grabs
  bool isWorking = false;

  void OnEnable() override;
  void OnStart() override;
  // Every frame: the aiming line while a point is chosen and no grab runs.
  void OnUpdate() override;

  // Chooses `rope` unless it is behind the player or farther than the chosen one (ignored
  // while a grab runs).
  void SetRope(RopeGrabFoward* rope);
  // Forgets `rope` if it is the chosen one and no grab runs.
  void UnSetRope(RopeGrabFoward* rope);
  // A point is chosen and no grab runs.
  bool isAvailable() const;
  // Starts the grab; logs "currentRopeInRange NULL" with no point chosen.
  void GrabRopeAction();

 private:
  engine::Routine GrabRopeActionCo();
  Player* OwnPlayer() const;
  engine::Vec3 StartPoint() const;
  void DrawRope(engine::Vec3 from, engine::Vec3 to, float slack);
};

}  // namespace game
