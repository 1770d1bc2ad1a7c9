/*
 * Switches the panels of a play scene and carries out the scene changes behind their buttons.
 * OnCreate puts up the start panel alone, and StartCo later swaps it for the HUD and controls and
 * tells the game manager to start. Pausing works through the global time scale, which therefore
 * has to return to 1 on the way out of the scene. Restart, home and next level all go through
 * LoadInBackground, which checks the scene name, raises the loading screen and lets LoadingCo
 * drive the progress bar. A rewarded ad that was watched to the end leads to the next level by the
 * same path.
 */
#include "game/ui/hud/menu_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/format.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"
#include "game/core/level_flow.h"
#include "game/player/player.h"
#include "game/ui/main_menu/menu_settings.h"

namespace game {
namespace {

// Ignores an empty reference, and skips the call when the object already has the wanted state, so
// callers can repeat a request freely.
void SetActive(const engine::ObjectRef& ref, bool on) {
  if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// Looks at the whole hierarchy: a panel that is active itself but sits under an inactive parent
// does not count as shown.
bool IsShown(const engine::ObjectRef& ref) {
  const engine::SceneObject* o = ref.Get();
  return o && o->ActiveInHierarchy();
}

}  // namespace

void MenuManager::Describe() {
  engine::Register<MenuManager>("MenuManager")
      .Base<engine::Component>()
      .Field("Startmenu", &MenuManager::Startmenu)
      .Field("GUI", &MenuManager::GUI)
      .Field("Controller", &MenuManager::Controller)
      .Field("Gameover", &MenuManager::Gameover)
      .Field("GameFinish", &MenuManager::GameFinish)
      .Field("GamePause", &MenuManager::GamePause)
      .Field("LoadingScreen", &MenuManager::LoadingScreen)
      .Field("levelName", &MenuManager::levelName)
      .Field("levelNumber", &MenuManager::levelNumber)
      .Field("Music", &MenuManager::Music)
      .Field("Sound", &MenuManager::Sound)
      .Field("colorOn", &MenuManager::colorOn)
      .Field("colorOff", &MenuManager::colorOff)
      .Field("ShopPopup", &MenuManager::ShopPopup)
      .Field("ControllerPlatform", &MenuManager::ControllerPlatform)
      .Field("slider", &MenuManager::slider)
      .Field("progressText", &MenuManager::progressText)
      .Field("characterHolder", &MenuManager::characterHolder)
      .Method("TurnController", &MenuManager::TurnController)
      .Method("TurnGUI", &MenuManager::TurnGUI)
      .Method("ShowController", &MenuManager::ShowController)
      .Method("HideController", &MenuManager::HideController)
      .Method("Pause", &MenuManager::Pause)
      .Method("Continues", &MenuManager::Continues)
      .Method("Gamefinish", &MenuManager::Gamefinish)
      .Method("GameOver", &MenuManager::GameOver)
      .Method("RestartGame", &MenuManager::RestartGame)
      .Method("HomeScene", &MenuManager::HomeScene)
      .Method("NextLevel", &MenuManager::NextLevel)
      .Method("GoNextLevel", &MenuManager::GoNextLevel)
      .Method("ExitGame", &MenuManager::ExitGame)
      .Method("TurnMusic", &MenuManager::TurnMusic)
      .Method("TurnSound", &MenuManager::TurnSound)
      .Method("CheckSoundMusic", &MenuManager::CheckSoundMusic)
      .Method("OpenShop", &MenuManager::OpenShop)
      .Method("ShowRewardVideo", &MenuManager::ShowRewardVideo)
      .Method("ShowRewardedAd", &MenuManager::ShowRewardedAd)
      .Method("ShowNormalVideo", &MenuManager::ShowNormalVideo);
}

void MenuManager::OnCreate() {
  Instance = this;
  SetActive(Startmenu, true);
  // Panels may have been left active in the scene; hiding them here means nothing but the start
  // panel is up until StartCo runs.
  for (const engine::ObjectRef* panel :
       {&GUI, &Controller, &Gameover, &GameFinish, &GamePause, &LoadingScreen})
    SetActive(*panel, false);
  if (engine::Text* t = levelName.Get()) t->SetText(engine::Engine::Get().Scenes().ActiveName());
  if (engine::Text* t = levelNumber.Get()) {
    const int level = GlobalValue::levelPlaying;
    // Level 7 reads "LEVEL 7"; the value -1, used when no map level is played, gives an empty
    // text.
    t->SetText(level >= 1 ? "LEVEL " + std::to_string(level) : std::string());
  }
  ShowController();
}

void MenuManager::OnStart() {
  CheckSoundMusic();
  StartRoutine(StartCo(1));
}

// With time = 1 the start panel stays for 0.5 + 0.5 seconds, then another 0.5 seconds and one
// frame pass before the HUD, the controls and the game start. The first wait subtracts 0.5, so
// time should be at least 0.5.
engine::Routine MenuManager::StartCo(float time) {
  co_await engine::WaitForSeconds(time - 0.5f);
  co_await engine::WaitForSeconds(0.5f);
  SetActive(Startmenu, false);
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::NextFrame();
  SetActive(Startmenu, false);
  SetActive(GUI, true);
  SetActive(Controller, true);
  // Comes last, so the HUD and the controls are already active when the game begins.
  if (GameManager* gm = GameManager::Instance.Get()) gm->StartGame();
}

void MenuManager::OnUpdate() {
  // Polled each frame so that the icons and the sound manager also follow changes made to the
  // switches elsewhere.
  CheckSoundMusic();
}

void MenuManager::OnRemove() {
  // The time scale outlives the scene: leaving while paused would otherwise carry the 0 over and
  // freeze the next one.
  engine::time::SetScale(1);
  // Cleared only if it still points here, so a menu that has registered itself in the meantime is
  // kept.
  if (Instance.Get() == this) Instance = nullptr;
}

void MenuManager::TurnController(bool turnOn) {
  SetActive(Controller, turnOn);
}

void MenuManager::TurnGUI(bool turnOn) {
  SetActive(GUI, turnOn);
}

void MenuManager::ShowController() {
  SetActive(ControllerPlatform, true);
}

void MenuManager::HideController() {
  SetActive(ControllerPlatform, false);
}

void MenuManager::Pause() {
  SoundManager::Click();
  GameManager* gm = GameManager::Instance.Get();
  // The time scale itself is the paused flag, so anything else that sets it to 0 makes the next
  // call a resume.
  if (engine::time::Scale() == 0) {
    if (SoundManager* sm = SoundManager::Instance.Get()) SoundManager::PlaySfx(sm->soundPause);
    SetActive(GamePause, false);
    SetActive(GUI, true);
    engine::time::SetScale(1);
    if (gm) gm->UnPause();
  } else {
    SetActive(GamePause, true);
    SetActive(GUI, false);
    engine::time::SetScale(0);
    if (gm) gm->Gamepause();
  }
}

void MenuManager::Continues() {
  SoundManager::Click();
  SetActive(Startmenu, false);
  SetActive(GUI, true);
  SetActive(Controller, true);
}

// The controls go at once and the panel follows 2 seconds later through FinishCo; GameOver works
// the same way with 1 second.
void MenuManager::Gamefinish() {
  SetActive(Controller, false);
  StartRoutine(FinishCo());
}

engine::Routine MenuManager::FinishCo() {
  SetActive(GUI, false);
  co_await engine::WaitForSeconds(2);
  SetActive(GameFinish, true);
}

void MenuManager::GameOver() {
  SetActive(Controller, false);
  StartRoutine(GameOverCo());
}

engine::Routine MenuManager::GameOverCo() {
  SetActive(GUI, false);
  co_await engine::WaitForSeconds(1);
  SetActive(Gameover, true);
}

void MenuManager::ClickTwice() {
  SoundManager::Click();
  if (SoundManager* sm = SoundManager::Instance.Get()) SoundManager::PlaySfx(sm->soundClick);
}

void MenuManager::RestartGame() {
  ClickTwice();
  // Set before the load, since this button can be pressed from the pause panel while the scale is
  // 0.
  engine::time::SetScale(1);
  LoadInBackground(engine::Engine::Get().Scenes().ActiveName());
}

void MenuManager::HomeScene() {
  ClickTwice();
  engine::time::SetScale(1);
  LoadInBackground(LevelFlow::kMainMenu);
}

void MenuManager::NextLevel() {
  GoNextLevel();
}

void MenuManager::GoNextLevel() {
  ClickTwice();
  engine::time::SetScale(1);
  LoadInBackground(LevelFlow::NextLevelScene());
}

// Loads the main menu directly, without the loading screen or progress bar. The time scale is left
// to OnRemove.
void MenuManager::ExitGame() {
  SoundManager::Click();
  if (!KnownScene(LevelFlow::kMainMenu)) return;
  loadingTarget_ = LevelFlow::kMainMenu;
  engine::Engine::Get().Scenes().Load(LevelFlow::kMainMenu);
}

bool MenuManager::KnownScene(const std::string& name) {
  // A negative build index means that the name is not among the scenes.
  if (engine::Engine::Get().Scenes().BuildIndex(name) >= 0) return true;
  engine::log::Warning("MenuManager: no scene \"" + name + "\" in the pack");
  return false;
}

void MenuManager::LoadInBackground(const std::string& name) {
  // An unknown scene would never finish loading and leave the player behind the loading
  // screen: play goes on instead.
  if (!KnownScene(name)) return;
  // Set only after the check, so a refused name leaves the previous target in place.
  loadingTarget_ = name;
  SetActive(LoadingScreen, true);
  StartRoutine(LoadingCo(engine::Engine::Get().Scenes().LoadAsync(name)));
}

// Takes the shared pointer by value: the coroutine keeps its own copy, so the operation stays
// alive across the waits.
engine::Routine MenuManager::LoadingCo(std::shared_ptr<engine::AsyncLoad> op) {
  while (!op->isDone) {
    // Progress is stretched so that 0.9 already counts as full: 0.45 gives 0.5, and anything from
    // 0.9 upwards is held at 1.
    const float p = std::min(1.0f, std::max(0.0f, op->progress / 0.9f));
    if (engine::ProgressBar* bar = slider.Get()) bar->SetValue(p);
    if (engine::Text* t = progressText.Get()) t->SetText(engine::fmt::Float(p * 100) + "%");
    co_await engine::NextFrame();
  }
}

// Does nothing without a sound manager, so the icons keep their colours in that case.
void MenuManager::CheckSoundMusic() {
  if (!SoundManager::Instance.Get()) return;
  if (engine::Image* m = Music.Get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  if (engine::Image* s = Sound.Get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::ApplySwitches(GlobalValue::isMusic, GlobalValue::isSound);
}

void MenuManager::TurnMusic() {
  if (!SoundManager::Instance.Get()) return;
  GlobalValue::isMusic = !GlobalValue::isMusic;
  if (engine::Image* m = Music.Get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  SoundManager::ApplySwitches(GlobalValue::isMusic, GlobalValue::isSound);
  MenuSettings::SaveSwitches();
  SoundManager::Click();
}

void MenuManager::TurnSound() {
  // Unlike TurnMusic this needs no sound manager to flip and save the switch.
  GlobalValue::isSound = !GlobalValue::isSound;
  if (engine::Image* s = Sound.Get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::ApplySwitches(GlobalValue::isMusic, GlobalValue::isSound);
  MenuSettings::SaveSwitches();
  SoundManager::Click();
}

void MenuManager::OpenShop() {
  if (GameManager* gm = GameManager::Instance.Get()) {
    if (Player* p = gm->Player.Get()) p->StopMove();
  }
  engine::Engine& e = engine::Engine::Get();
  // The character holder is made before the shop, and only when none is registered, so repeated
  // openings do not pile up holders.
  if (!ICharacterHolder::Instance) {
    if (const engine::SceneObject* tpl = characterHolder.Get()) e.Instantiate(*tpl);
  }
  SoundManager::Click();
  // A pop-up from an earlier opening is reused: it is activated again, and each of its components
  // that implements IShopMenuPopup gets Show. Only when there is none is the template
  // instantiated.
  if (engine::SceneObject* shop = shop_.Get()) {
    shop->SetActive(true);
    for (const auto& c : shop->Components()) {
      if (auto* popup = dynamic_cast<IShopMenuPopup*>(c.get())) popup->Show();
    }
    return;
  }
  if (const engine::SceneObject* tpl = ShopPopup.Get()) shop_ = e.Instantiate(*tpl);
}

void MenuManager::ShowRewardVideo() {
  ShowRewardedAd();
}

void MenuManager::ShowRewardedAd() {
  IAdvertising* ads = IAdvertising::Instance.Get();
  // The flag doubles as a lock: while one ad is pending, further clicks return here.
  if (!GlobalValue::allowClickZaltoAdAgain || !ads || !ads->isRewardedAdReady()) return;
  GlobalValue::allowClickZaltoAdAgain = false;
  // The callback captures a handle instead of this, because the menu may be gone when the result
  // comes; then only the flag is restored.
  engine::Ref<MenuManager> self = this;
  ads->ShowRewardedAd([self](bool watched) {
    // The flag opens the buttons again even when the result arrives after a scene change.
    GlobalValue::allowClickZaltoAdAgain = true;
    if (MenuManager* menu = self.Get()) menu->AdsManager_AdResult(watched, 0);
  });
}

void MenuManager::ShowNormalVideo() {
  if (!GlobalValue::allowClickZaltoAdAgain) {
    engine::log::Error("allowClickZaltoAdAgain = " +
                       engine::fmt::Bool(GlobalValue::allowClickZaltoAdAgain));
    return;
  }
  ShowRewardedAd();
}

// Sets the flag itself too, since it is public and can be reached without the callback above. A
// watched ad moves on to the next level; a failed one leaves the player where they are.
void MenuManager::AdsManager_AdResult(bool isSuccess, int /*rewarded*/) {
  GlobalValue::allowClickZaltoAdAgain = true;
  if (isSuccess)
    GoNextLevel();
  else
    engine::log::Error("Message: ADS FAIL");
}

// The order decides when several panels are active at once: pause wins over game over, which wins
// over success, and the HUD counts only when none of the others is up. The loading screen is not
// reported.
MenuManager::Panel MenuManager::ShownPanel() const {
  if (IsShown(GamePause)) return Panel::Pause;
  if (IsShown(Gameover)) return Panel::GameOver;
  if (IsShown(GameFinish)) return Panel::Success;
  if (IsShown(Startmenu)) return Panel::Start;
  if (IsShown(GUI)) return Panel::Playing;
  return Panel::None;
}

}  // namespace game
