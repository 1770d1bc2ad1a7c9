// The home screen of the menu scene: the music and sound switches, the panels it opens (level
// map, character choice, options, shop, free coins) and the loading screen that takes the
// player into a play scene.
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

class OptionsMenu;

class MainMenuHomeScene : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<MainMenuHomeScene> Instance;

  engine::ObjectRef Levels;  // the level map panel
  engine::ObjectRef Loading;
  engine::ObjectRef GetMoreCoin;
  engine::ObjectRef ShopUI;
  engine::Ref<engine::Image> Music;
  engine::Ref<engine::Image> Sound;
  engine::Color colorOn{1, 1, 1, 1};
  engine::Color colorOff{0, 0, 1, 1};
  engine::Ref<engine::ProgressBar> slider;
  engine::Ref<engine::Text> progressText;
  // The character choice panel and the options screen.
  engine::ObjectRef CharacterChoose;
  engine::Ref<OptionsMenu> Options;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

  void NewGame();
  // Back from the level map to the home screen.
  void CloseLevels();
  void LoadScene(std::string name);
  void LoadPlayingScene();
  void OpenGetMoreCoin(bool open);
  void OpenShop(bool show);
  void OpenCharacters(bool open);
  void OpenOptions(bool open);
  void Tutorial();
  // The pack's tutorial scene, played outside the numbered levels: winning it passes no level
  // and dying in it costs no life.
  void PlayTutorial();
  void Exit();
  void TurnMusic();
  void TurnSound();

  // What the player sees: "loading", "options", "characters", "shop", "getMoreCoin",
  // "levelMap" or "home".
  std::string ScreenName() const;
  // A scene load has been started from this screen.
  bool IsLoading() const { return load_ != nullptr; }

 private:
  void CheckSoundMusic();
  engine::Routine FirstFrame();
  engine::Routine LoadingCo(std::shared_ptr<engine::AsyncLoad> load);
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace game
