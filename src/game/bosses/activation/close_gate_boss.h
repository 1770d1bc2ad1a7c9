// A trigger that slides an arena gate shut (UpToDown) or open (DownToUp) when the player passes,
// with an earthquake while it moves. It works once and then removes itself; a closing trigger
// acts only on an open gate, an opening one only on a closed gate.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class CloseGateBossState;
class CameraPlay_Shake;

class CloseGateBoss : public engine::Component {
 public:
  enum class OPENDIR { UpToDown = 0, DownToUp = 1 };

  engine::Ref<CloseGateBossState> ownerGate;
  OPENDIR openType = OPENDIR::UpToDown;
  bool moving = false;
  engine::ObjectRef TheGate;
  std::shared_ptr<engine::AudioClip> sound;
  engine::ObjectRef upPos, downPos;
  float movingSpeed = 5;  // units/s
  bool useCameraShake = true;
  float movePercent = 0;  // units covered so far
  bool isWorked = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnUpdate() override;

  static void Describe();

 private:
  engine::Ref<CameraPlay_Shake> shake_;
};

}  // namespace game
