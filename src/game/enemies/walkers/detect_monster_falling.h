// The release trigger of a hanging monster: the player entering it drops the monster.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace engine {
class Rigidbody;
}

namespace game {

class DetectMonsterFalling : public engine::Component, public IListener {
 public:
  engine::Ref<engine::Rigidbody> monsterIV;  // the hanging monster's body
  std::shared_ptr<engine::AudioClip> soundShowUp;
  bool isStop = false;  // the stop-time item holds the release

  void OnTriggerEnter(engine::Collider& other) override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  static void Describe();

 private:
  engine::Routine Release();
  bool released_ = false;
};

}  // namespace game
