/*
 * Turns the choices on the game-over panel into saved lives and a next step. A watched
 * advertisement adds lives, calls GameManager's Continues and hides the panel. Exit and Restart
 * both settle the lives through NoWatch first, then hand over to MenuManager. A flag in
 * GlobalValue holds back further requests from FreeLive until the advertisement's callback sets it
 * again.
 */
#include "game/ui/hud/game_over_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"
#include "game/ui/hud/menu_manager.h"

namespace game {

void GameOverUI::Describe() {
  engine::Register<GameOverUI>("GameOverUI")
      .Base<engine::Component>()
      .Field("RewaredLive", &GameOverUI::RewaredLive)
      .Field("ContinueBut", &GameOverUI::ContinueBut)
      .Field("rewardTxt", &GameOverUI::rewardTxt)
      .Method("FreeLive", &GameOverUI::FreeLive)
      .Method("NoWatch", &GameOverUI::NoWatch)
      .Method("Exit", &GameOverUI::Exit)
      .Method("Restart", &GameOverUI::Restart);
}

void GameOverUI::OnEnable() {
  // Checked each time the panel opens: an advertisement may have become ready (or been used
  // up) since the last game over of the level.
  if (engine::SceneObject* but = ContinueBut.Get()) {
    IAdvertising* ads = IAdvertising::Instance.Get();
    but->SetActive(ads && ads->isRewardedAdReady());
  }
}

void GameOverUI::OnStart() {
  if (engine::Text* t = rewardTxt.Get())
    t->SetText("x" + std::to_string(RewaredLive) + " Free live");
}

void GameOverUI::FreeLive() {
  if (!GlobalValue::allowClickZaltoAdAgain) return;
  IAdvertising* ads = IAdvertising::Instance.Get();
  // Leaves before the flag is cleared: with no advertising service, no callback would come to set
  // it again.
  if (!ads) return;
  SoundManager::Click();
  // One request at a time: a second tap while the advertisement runs must not pay twice.
  GlobalValue::allowClickZaltoAdAgain = false;
  // The callback may arrive after the panel is gone, so it holds a handle instead of a raw
  // pointer. The flag is global and is set again either way.
  engine::Ref<GameOverUI> self = this;
  ads->ShowRewardedAd([self](bool watched) {
    GlobalValue::allowClickZaltoAdAgain = true;
    if (GameOverUI* ui = self.Get()) ui->AdsManager_AdResult(watched, 0);
  });
}

void GameOverUI::AdsManager_AdResult(bool isSuccess, int /*rewarded*/) {
  GlobalValue::allowClickZaltoAdAgain = true;
  if (!isSuccess) return;
  engine::log::Info("get free lives");
  // A negative count is raised to 0 before the reward is added: -1 with a reward of 3 gives 3, not
  // 2.
  GlobalValue::SavedLives(std::max(GlobalValue::SavedLives(), 0) + RewaredLive);
  if (GameManager* gm = GameManager::Instance.Get()) gm->Continues(false);
  Owner()->SetActive(false);
}

void GameOverUI::NoWatch() {
  SoundManager::Click();
  if (GameManager* gm = GameManager::Instance.Get())
    gm->ResetValue();
  else
    GlobalValue::SavedLives(1);
}

void GameOverUI::Exit() {
  // The lives are settled before MenuManager is asked to leave.
  NoWatch();
  if (MenuManager* menu = MenuManager::Instance.Get()) menu->ExitGame();
}

void GameOverUI::Restart() {
  NoWatch();
  if (MenuManager* menu = MenuManager::Instance.Get()) menu->RestartGame();
}

}  // namespace game
