/*
 * Runs the main menu: it opens and closes the screens over the home screen, keeps the music and
 * sound switches applied, and hands over to a play scene. OnCreate hides the overlays, OnStart
 * reopens the level map after a level, and FirstFrame plays the opening sound once. Scene changes
 * through LoadScene are guarded by load_, which also blocks Escape and makes ScreenName report
 * loading. The chosen level travels to the next scene in GlobalValue::levelPlaying, so that value
 * has to be set before the load.
 */
#include "game/ui/main_menu/main_menu_home_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/ui/main_menu/menu_settings.h"
#include "game/ui/main_menu/options_menu.h"
#include "game/ui/ui_objects.h"

namespace game {
namespace {

// An overlay under an inactive parent does not count as shown, even if its own flag is on.
bool Shown(const engine::ObjectRef& ref) {
  const engine::SceneObject* o = ref.Get();
  return o && o->ActiveInHierarchy();
}

}  // namespace

void MainMenuHomeScene::Describe() {
  engine::Register<MainMenuHomeScene>("MainMenuHomeScene")
      .Base<engine::Component>()
      .Field("Levels", &MainMenuHomeScene::Levels)
      .Field("Loading", &MainMenuHomeScene::Loading)
      .Field("GetMoreCoin", &MainMenuHomeScene::GetMoreCoin)
      .Field("ShopUI", &MainMenuHomeScene::ShopUI)
      .Field("Music", &MainMenuHomeScene::Music)
      .Field("Sound", &MainMenuHomeScene::Sound)
      .Field("colorOn", &MainMenuHomeScene::colorOn)
      .Field("colorOff", &MainMenuHomeScene::colorOff)
      .Field("slider", &MainMenuHomeScene::slider)
      .Field("progressText", &MainMenuHomeScene::progressText)
      .Field("CharacterChoose", &MainMenuHomeScene::CharacterChoose)
      .Field("Options", &MainMenuHomeScene::Options)
      .Method("NewGame", &MainMenuHomeScene::NewGame)
      .Method("CloseLevels", &MainMenuHomeScene::CloseLevels)
      .Method("LoadScene", &MainMenuHomeScene::LoadScene)
      .Method("LoadPlayingScene", &MainMenuHomeScene::LoadPlayingScene)
      .Method("OpenGetMoreCoin", &MainMenuHomeScene::OpenGetMoreCoin)
      .Method("OpenShop", &MainMenuHomeScene::OpenShop)
      .Method("OpenCharacters", &MainMenuHomeScene::OpenCharacters)
      .Method("OpenOptions", &MainMenuHomeScene::OpenOptions)
      .Method("Tutorial", &MainMenuHomeScene::Tutorial)
      .Method("PlayTutorial", &MainMenuHomeScene::PlayTutorial)
      .Method("Exit", &MainMenuHomeScene::Exit)
      .Method("TurnMusic", &MainMenuHomeScene::TurnMusic)
      .Method("TurnSound", &MainMenuHomeScene::TurnSound);
}

void MainMenuHomeScene::OnCreate() {
  // Level buttons reach LoadScene through this pointer.
  Instance = this;
  ShowObject(Loading, false);
  ShowObject(Levels, false);
  ShowObject(GetMoreCoin, false);
  ShowObject(ShopUI, false);
  ShowObject(CharacterChoose, false);
}

void MainMenuHomeScene::OnStart() {
  // Back from a level (its home button, or past the last level): straight to the map.
  if (GlobalValue::levelPlaying > 0) ShowObject(Levels, true);
  // A routine, because the opening sound may have to be waited out.
  StartRoutine(FirstFrame());
}

void MainMenuHomeScene::OnRemove() {
  // Leaves the pointer alone if another home scene has already taken it over.
  if (Instance.Get() == this) Instance = nullptr;
}

engine::Routine MainMenuHomeScene::FirstFrame() {
  CheckSoundMusic();
  // The flag is global, so returning from a level skips the opening sound. It is cleared before
  // the sound manager is looked up, so a start without one uses up the chance as well.
  if (!GlobalValue::isFirstOpenMainMenu) co_return;
  GlobalValue::isFirstOpenMainMenu = false;
  SoundManager* sm = SoundManager::Instance.Get();
  if (!sm) co_return;
  // The music is held while the opening sound plays and resumes after its length has passed; with
  // no clip there is no wait.
  sm->PauseMusic(true);
  SoundManager::PlaySfx(sm->beginSoundInMainMenu);
  if (sm->beginSoundInMainMenu) co_await engine::WaitForSeconds(sm->beginSoundInMainMenu->length);
  // The manager may have gone with the scene meanwhile.
  if (SoundManager* now = SoundManager::Instance.Get()) {
    now->PauseMusic(false);
    SoundManager::ResetMusic();
  }
}

void MainMenuHomeScene::OnUpdate() {
  CheckSoundMusic();
  engine::log::Info("Checked");
  // Escape steps back one screen (the options handle it themselves while they are open).
  if (!engine::input::GetKeyDown(engine::kKeyEscape) || load_) return;
  // Leaves the key to the options, so one press does not close them and the screen beneath
  // together.
  if (const OptionsMenu* o = Options.Get(); o && o->IsOpen()) return;
  // The character screen is tried before the map, so with both open one press closes only the
  // characters.
  if (Shown(CharacterChoose))
    OpenCharacters(false);
  else if (Shown(Levels))
    CloseLevels();
}

void MainMenuHomeScene::CheckSoundMusic() {
  SoundManager* sm = SoundManager::Instance.Get();
  // Without a sound manager the icons keep their colours.
  if (!sm) return;
  if (engine::Image* m = Music.Get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  if (engine::Image* s = Sound.Get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::ApplySwitches(GlobalValue::isMusic, GlobalValue::isSound);
}

void MainMenuHomeScene::NewGame() {
  ShowObject(Levels, true);
}

void MainMenuHomeScene::CloseLevels() {
  SoundManager::Click();
  ShowObject(Levels, false);
}

void MainMenuHomeScene::LoadScene(std::string name) {
  // One hand-over at a time: a second tap while loading would start a second load.
  if (load_) return;
  ShowObject(Loading, true);
  ShowObject(Levels, false);
  auto load = engine::Engine::Get().Scenes().LoadAsync(name);
  // An unknown scene yields no operation. load_ is then still empty, so a later tap can try again,
  // and the loading screen is taken down.
  if (!load) {
    engine::log::Error("MainMenuHomeScene: no scene \"" + name + "\" in the pack");
    ShowObject(Loading, false);
    return;
  }
  // Kept in the member as the busy mark, while the routine gets its own shared pointer.
  load_ = load;
  StartRoutine(LoadingCo(std::move(load)));
}

// Holding the operation by value keeps it alive for as long as the routine waits on it.
engine::Routine MainMenuHomeScene::LoadingCo(std::shared_ptr<engine::AsyncLoad> load) {
  while (!load->isDone) {
    // Progress 0.9 counts as full. A progress of 0.3 gives about 0.333, which is floored to "33%";
    // values past 0.9 stay at "100%".
    const float p = std::min(1.0f, std::max(0.0f, load->progress / 0.9f));
    if (engine::ProgressBar* bar = slider.Get()) bar->SetValue(p);
    if (engine::Text* t = progressText.Get())
      t->SetText(std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
    co_await engine::NextFrame();
  }
}

void MainMenuHomeScene::LoadPlayingScene() {
  // Builds the scene name from the stored level, so 3 loads "Level 3".
  LoadScene("Level " + std::to_string(GlobalValue::levelPlaying));
}

void MainMenuHomeScene::OpenGetMoreCoin(bool open) {
  if (SoundManager* sm = SoundManager::Instance.Get()) sm->ClickBut();
  ShowObject(GetMoreCoin, open);
}

void MainMenuHomeScene::OpenShop(bool show) {
  SoundManager::Click();
  ShowObject(ShopUI, show);
}

void MainMenuHomeScene::OpenCharacters(bool open) {
  SoundManager::Click();
  ShowObject(CharacterChoose, open);
}

void MainMenuHomeScene::OpenOptions(bool open) {
  OptionsMenu* o = Options.Get();
  if (!o) return;
  // The options menu opens and closes itself instead of being switched like the other overlays,
  // which is why the component is referenced and not just an object.
  if (open)
    o->Open();
  else
    o->Close();
}

void MainMenuHomeScene::Tutorial() {
  SoundManager::Click();
  // Loads at once, without the loading screen and without setting load_; levelPlaying is left as
  // it was.
  if (!engine::Engine::Get().Scenes().Load("Level ALL IN ONE"))
    engine::log::Error("MainMenuHomeScene: no scene \"Level ALL IN ONE\" in the pack");
}

void MainMenuHomeScene::PlayTutorial() {
  // LoadScene has the same guard, but levelPlaying must not change while another level is loading.
  if (load_) return;
  // Marks a level opened without the map: the HUD then shows "MAX" lives, and the map is not
  // reopened on return.
  GlobalValue::levelPlaying = -1;
  LoadScene("Tutorial");
}

void MainMenuHomeScene::Exit() {
  SoundManager::Click();
  engine::Application::Quit();
}

void MainMenuHomeScene::TurnMusic() {
  SoundManager* sm = SoundManager::Instance.Get();
  if (!sm) return;
  GlobalValue::isMusic = !GlobalValue::isMusic;
  if (engine::Image* m = Music.Get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  // Switching on restores the manager's configured game volume rather than full volume, hence the
  // early return without a manager.
  SoundManager::MusicVolume(GlobalValue::isMusic ? sm->musicsGameVolume : 0);
  MenuSettings::SaveSwitches();
  SoundManager::Click();
}

// Needs no manager to look up a volume, since sound is either 1 or 0; the switch is flipped and
// saved in any case.
void MainMenuHomeScene::TurnSound() {
  GlobalValue::isSound = !GlobalValue::isSound;
  if (engine::Image* s = Sound.Get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::SoundVolume(GlobalValue::isSound ? 1 : 0);
  MenuSettings::SaveSwitches();
  SoundManager::Click();
}

// Tested from the most covering state down, so the first match names the screen: with the
// characters open over the map the answer is "characters". A running load wins over everything,
// even if its panel is missing.
std::string MainMenuHomeScene::ScreenName() const {
  if (load_ || Shown(Loading)) return "loading";
  if (const OptionsMenu* o = Options.Get(); o && o->IsOpen()) return "options";
  if (Shown(CharacterChoose)) return "characters";
  if (Shown(ShopUI)) return "shop";
  if (Shown(GetMoreCoin)) return "getMoreCoin";
  if (Shown(Levels)) return "levelMap";
  return "home";
}

}  // namespace game
