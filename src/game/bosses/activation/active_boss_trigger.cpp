/*
 * Runs the intro of a boss fight as a routine spread over several frames. The player's entry
 * starts IntroCo, which sets the camera limits and checkpoint, stops play, slides the camera and
 * may reveal the boss, then hands over to FinishCo to start the fight. FinishCo undoes what
 * IntroCo switched off, so a change to one usually needs its counterpart in the other. Two flags
 * keep the intro single: introRunning_ covers the time it runs and isTalk the time after.
 */
#include "game/bosses/activation/active_boss_trigger.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/boss_manager.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/input/controller_input.h"
#include "game/player/player.h"
#include "game/ui/hud/menu_manager.h"

namespace game {

using engine::Vec3;

// Only the boss's object is switched off; the handle is kept so that the intro can switch it on
// again.
void ActiveBossTrigger::OnStart() {
  if (!hideBossOnStart) return;
  if (BossManager* boss = bossObject.Get()) boss->Owner()->SetActive(false);
}

void ActiveBossTrigger::OnTriggerEnter(engine::Collider& other) {
  // One intro only: entries while it runs or after it ended do nothing.
  if (isTalk || introRunning_) return;
  if (!other.Owner()->GetComponent<Player>()) return;
  StartRoutine(IntroCo());
}

engine::Routine ActiveBossTrigger::IntroCo() {
  introRunning_ = true;
  GameManager* gm = GameManager::Instance.Get();
  Player* player = gm ? gm->Player.Get() : nullptr;
  SoundManager::PlaySfx(soundDetectPlayer, 0.8f);

  // With the trigger at x = 50 and the default distances, the limits become 50 - (-3) = 53 and 50
  // + 7 = 57. A negative limitLeftPos thus puts the left limit to the right of the trigger.
  const float x = Owner()->Position().x;
  CameraFollow* cam = CameraFollow::Instance.Get();
  if (cam) {
    if (setCameraLimitMin) cam->_min.x = x - limitLeftPos;
    if (setCameraLimitMax) cam->_max.x = x + limitRightPos;
  }
  // The respawn point, with the arena's camera limits: a player who dies in the fight comes
  // back here inside the locked arena.
  if (gm) gm->SetCheckpoint(Owner());

  if (player) {
    player->velocity.x = 0;
    player->StopMove();
  }
  if (pauseMusic)
    if (SoundManager* sm = SoundManager::Instance.Get()) sm->PauseMusic(true);
  if (MenuManager* menu = MenuManager::Instance.Get()) {
    menu->TurnController(false);
    menu->TurnGUI(false);
  }
  if (gm) gm->State = GameState::Waiting;

  // Following is turned off for the slide so that the camera's own tracking does not compete with
  // the positions set here. The target is half a view to the right of the limit, which puts the
  // view's left edge on it: limit 53 and half width 8 give x = 61.
  if (setCameraLimitMin && cam) {
    cam->isFollowing = false;
    engine::SceneObject* camObj = cam->Owner();
    const Vec3 from = camObj->Position();
    const Vec3 to{cam->_min.x + cam->CameraHalfWidth(), from.y, from.z};
    float t = 0;
    while (t < 1) {
      // Adding frame time makes the slide last about one second at any frame rate. The cap at 1
      // makes the last step land exactly on the target, after which the loop ends without waiting
      // another frame.
      t = std::min(1.0f, t + engine::time::Delta());
      camObj->SetPosition(from + (to - from) * t);
      if (t < 1) co_await engine::NextFrame();
    }
    cam->isFollowing = true;
  }

  // The sound and the two-second wait belong to the reveal and happen even if the boss handle is
  // empty; a boss that was visible from the start skips them.
  if (hideBossOnStart) {
    if (BossManager* boss = bossObject.Get()) {
      boss->Owner()->SetActive(true);
      if (engine::SceneObject* fx = showBossEffect.Get())
        engine::Engine::Get().Instantiate(*fx, boss->Owner()->Position(), engine::Quat::Identity());
    }
    SoundManager::PlaySfx(bossVisibleSound);
    co_await engine::WaitForSeconds(2);
  }
  // Set before the closing step so that entries stay blocked once FinishCo clears introRunning_.
  isTalk = true;
  co_await engine::WaitFor(StartRoutine(FinishCo()));
}

void ActiveBossTrigger::FinishDialog() {
  StartRoutine(FinishCo());
}

// Looks up the boss and the managers after the wait instead of taking them from IntroCo, since any
// of them may have gone in the meantime.
engine::Routine ActiveBossTrigger::FinishCo() {
  co_await engine::WaitForSeconds(1);
  if (BossManager* boss = bossObject.Get()) boss->Play();
  // Comes before the new music because PlayMusic does not touch mute, and the boss music would
  // otherwise start unheard. If changeMusic is off, the scene's music is heard again from wherever
  // its silent run has got to.
  if (SoundManager* sm = SoundManager::Instance.Get()) sm->PauseMusic(false);
  if (changeMusic) SoundManager::PlayMusic(music, musicVolume);
  if (ControllerInput* input = ControllerInput::Instance.Get()) {
    input->StopMove(0);
    // The controls ignore keys while play waits, so a direction let go during the intro
    // would walk on by itself afterwards: the move in progress is cancelled both ways.
    input->StopMoveForTouch(0);
  }
  if (MenuManager* menu = MenuManager::Instance.Get()) {
    menu->TurnController(true);
    menu->TurnGUI(true);
  }
  // Play resumes only after the boss is started and the old movement input cancelled, so no stale
  // direction acts in the first playing frame.
  if (GameManager* gm = GameManager::Instance.Get()) gm->State = GameState::Playing;
  introRunning_ = false;
}

// As isTalk is a field, scene data that sets it to true keeps the trigger from ever starting the
// intro. The running flag is internal and not registered.
void ActiveBossTrigger::Describe() {
  engine::Register<ActiveBossTrigger>("ActiveBossTrigger")
      .Base<engine::Component>()
      .Field("soundDetectPlayer", &ActiveBossTrigger::soundDetectPlayer)
      .Field("pauseMusic", &ActiveBossTrigger::pauseMusic)
      .Field("hideBossOnStart", &ActiveBossTrigger::hideBossOnStart)
      .Field("showBossEffect", &ActiveBossTrigger::showBossEffect)
      .Field("bossVisibleSound", &ActiveBossTrigger::bossVisibleSound)
      .Field("bossObject", &ActiveBossTrigger::bossObject)
      .Field("changeMusic", &ActiveBossTrigger::changeMusic)
      .Field("music", &ActiveBossTrigger::music)
      .Field("musicVolume", &ActiveBossTrigger::musicVolume)
      .Field("limitLeftPos", &ActiveBossTrigger::limitLeftPos)
      .Field("limitRightPos", &ActiveBossTrigger::limitRightPos)
      .Field("setCameraLimitMin", &ActiveBossTrigger::setCameraLimitMin)
      .Field("setCameraLimitMax", &ActiveBossTrigger::setCameraLimitMax)
      .Field("isTalk", &ActiveBossTrigger::isTalk)
      .Method("FinishDialog", &ActiveBossTrigger::FinishDialog);
}

}  // namespace game
