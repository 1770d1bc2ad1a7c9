// The in-game menu of a play scene: the start panel, the HUD, the on-screen controls, the
// pause, game-over, level-complete and loading panels, the music and sound switches, and the
// scene changes behind its buttons. The game flow, the bosses and the doors call it too.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"
#include "engine/ui/widgets.h"

namespace game {

class MenuManager : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<MenuManager> Instance;

  // Which panel the player sees; the state dump reports it.
  enum class Panel { None, Start, Playing, Pause, GameOver, Success };

  engine::ObjectRef Startmenu;
  engine::ObjectRef GUI;
  engine::ObjectRef Controller;
  engine::ObjectRef Gameover;
  engine::ObjectRef GameFinish;
  engine::ObjectRef GamePause;
  engine::ObjectRef LoadingScreen;
  engine::Ref<engine::Text> levelName;
  // Shows "LEVEL N" for a level picked from the level map (empty otherwise): the play scene
  // is the same for every level, so its name alone does not tell the player where they are.
  engine::Ref<engine::Text> levelNumber;
  engine::Ref<engine::Image> Music;
  engine::Ref<engine::Image> Sound;
  engine::Color colorOn{1, 1, 1, 1};
  engine::Color colorOff{0, 0, 1, 1};
  engine::ObjectRef ShopPopup;  // template
  engine::ObjectRef ControllerPlatform;
  engine::Ref<engine::ProgressBar> slider;
  engine::Ref<engine::Text> progressText;
  engine::ObjectRef characterHolder;  // template, made when the scene has no holder

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

  void TurnController(bool turnOn);
  void TurnGUI(bool turnOn);
  void ShowController();
  void HideController();
  // Pauses a running game, resumes a paused one (by the time scale, whatever the game state).
  void Pause();
  void Continues();
  void Gamefinish();
  void GameOver();
  void RestartGame();
  void HomeScene();
  void NextLevel();
  void GoNextLevel();
  void ExitGame();
  void TurnMusic();
  void TurnSound();
  void CheckSoundMusic();
  void OpenShop();
  void ShowRewardVideo();
  void ShowRewardedAd();
  void ShowNormalVideo();
  void AdsManager_AdResult(bool isSuccess, int rewarded);

  Panel ShownPanel() const;
  // The scene a button started loading (empty before), for the state dump and tests.
  const std::string& LoadingTarget() const { return loadingTarget_; }

 private:
  engine::Routine StartCo(float time);
  engine::Routine FinishCo();
  engine::Routine GameOverCo();
  engine::Routine LoadingCo(std::shared_ptr<engine::AsyncLoad> op);
  // Starts loading `name` in the background behind the loading screen; an unknown scene is
  // logged and the player stays where they are.
  void LoadInBackground(const std::string& name);
  static void ClickTwice();
  // True when the pack has the scene; otherwise its absence is logged.
  static bool KnownScene(const std::string& name);

  engine::ObjectRef shop_;  // the shop pop-up made from ShopPopup
  std::string loadingTarget_;
};

}  // namespace game
