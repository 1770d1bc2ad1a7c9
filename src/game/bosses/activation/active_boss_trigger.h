// The start of a boss fight: the player entering this trigger makes it the respawn point, locks
// the camera to the arena, freezes play (Waiting, controls and HUD hidden, music paused),
// slides the camera to the arena's left edge, may reveal the hidden boss, and after a pause
// starts the boss, the boss music and play again. It runs once.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class BossManager;

class ActiveBossTrigger : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // BOSS ON START BEHAVIOR
  Clip soundDetectPlayer;
  bool pauseMusic = true;
  bool hideBossOnStart = false;
  // Show Boss Option
  engine::ObjectRef showBossEffect;  // template
  Clip bossVisibleSound;
  engine::Ref<BossManager> bossObject;
  // CHANGE GAME MUSIC
  bool changeMusic = true;
  Clip music;
  float musicVolume = 0.8f;
  // SET CAMERA MIN MAX
  float limitLeftPos = -3;  // the left limit becomes the trigger's x minus this
  float limitRightPos = 7;  // the right limit becomes the trigger's x plus this
  bool setCameraLimitMin = true;
  bool setCameraLimitMax = true;
  bool isTalk = false;  // the intro has reached its end

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // The closing step of the intro on its own: a second later the boss and play start.
  void FinishDialog();
  // The intro is running (from the entry to the start of play).
  bool IntroRunning() const { return introRunning_; }

  static void Describe();

 private:
  engine::Routine IntroCo();
  engine::Routine FinishCo();
  bool introRunning_ = false;
};

}  // namespace game
