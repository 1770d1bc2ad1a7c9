// A trigger that moves the follow camera's horizontal limits to a new window next to it: armed
// when the player enters, it slides the limits from the part of the level in view once the
// player has left the volume, holding the player still meanwhile.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"

namespace game {

class CameraFollow;
class Player;

enum class MOVEDIR { Left2Right = 0, Right2Left = 1 };

class ResetBoundCamera : public engine::Component {
 public:
  static void Describe();
  bool canUseAgain = true;        // stay in place after a slide (else removed)
  float distanceLocalRight = 15;  // units: width of the new window right of the trigger
  float distanceLocalLeft = 15;   // units: width of the new window left of the trigger
  float slideSpeed = 10;          // limit slide speed, units per second
  bool isActive = false;          // a slide is running
  float startMinX = 0, startMaxX = 0;
  MOVEDIR moveDir = MOVEDIR::Left2Right;
  engine::Ref<CameraFollow> targetCamera;
  float leftPoint = 0, rightPoint = 0;  // the new horizontal limits

  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  game::Player* SlidPlayer() const;
  engine::Ref<game::Player> player_;  // the player that armed the slide
};

}  // namespace game
