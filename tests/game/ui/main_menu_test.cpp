// The menu scene of the default pack: which levels the map opens, its pages, choosing a level,
// the switches and the screens the state dump names.
#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/ui/hud/menu_manager.h"
#include "game/ui/main_menu/level.h"
#include "game/ui/main_menu/level_choose.h"
#include "game/ui/main_menu/main_menu_state_dump.h"
#include "game/ui/main_menu/menu_settings.h"
#include "game/ui/main_menu/options_menu.h"
#include "menu_world.h"

namespace game::testing {
namespace {

class MainMenuTest : public MenuWorld {
 protected:
  Level* LevelButton(int n) {
    engine::SceneObject* o = Find(std::to_string(n));
    return o ? o->GetComponent<Level>() : nullptr;
  }
  nlohmann::json Menu() {
    nlohmann::json dump;
    FillMainMenuStateDump(dump);
    return dump["menu"];
  }
};

TEST_F(MainMenuTest, TheMapOpensExactlyTheLevelsUpToTheOneAfterTheHighestPassed) {
  struct Case {
    int passed;
    int page;  // the page of the next level to play, from 1
  };
  for (const Case c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{13, 3}, Case{17, 3}, Case{40, 1}}) {
    SCOPED_TRACE("LevelPass " + std::to_string(c.passed));
    engine.Preferences().DeleteAll();
    GlobalValue::LevelPass(c.passed);
    GlobalValue::levelPlaying = -1;
    OpenMenu();
    OpenMap();
    for (int n = 1; n <= 18; ++n) {
      Level* level = LevelButton(n);
      ASSERT_NE(level, nullptr) << n;
      const bool open = n <= c.passed + 1;
      EXPECT_EQ(level->IsOpen(), open) << n;
      EXPECT_EQ(level->GetComponent<engine::Button>()->interactable, open) << n;
      EXPECT_EQ(level->imageLocked->ActiveSelf(), !open) << n;
      EXPECT_EQ(level->shiningFX->ActiveSelf(), n == c.passed + 1) << n << " shines";
    }
    engine.StepFrames(90);  // the strip slides to the next level's page
    EXPECT_EQ(map->Page() + 1, c.page);
    EXPECT_FALSE(map->sliding);
    EXPECT_FLOAT_EQ(map->BlockLevel->anchoredPosition.x, -map->step * (c.page - 1));
    EXPECT_EQ(Menu()["page"], c.page);
  }
}

TEST_F(MainMenuTest, CollectedScrollsShowOnTheirLevel) {
  GlobalValue::LevelPass(3);
  engine.Preferences().SetInt("AteScroll12", 1);
  engine.Preferences().SetInt("AteScroll23", 1);
  engine.Preferences().SetInt("AteScroll21", 1);
  OpenMenu();
  OpenMap();
  struct Case {
    int level;
    bool s1, s2, s3;
  };
  for (const Case c :
       {Case{1, false, true, false}, Case{2, true, false, true}, Case{3, false, false, false}}) {
    Level* l = LevelButton(c.level);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->star1->ActiveSelf(), c.s1) << c.level;
    EXPECT_EQ(l->star2->ActiveSelf(), c.s2) << c.level;
    EXPECT_EQ(l->star3->ActiveSelf(), c.s3) << c.level;
    if (c.s1 || c.s2 || c.s3) {
      EXPECT_TRUE(l->starGroup->ActiveSelf()) << c.level;
    }
  }
}

TEST_F(MainMenuTest, ArrowsWrapAroundAndSwipesStopAtTheEnds) {
  OpenMenu();
  OpenMap();
  auto settle = [&] { engine.StepFrames(90); };
  // Arrows: forward from the last page is the first, back from the first is the last.
  const int afterNext[] = {2, 3, 1};
  for (int expected : afterNext) {
    map->Next();
    settle();
    EXPECT_EQ(map->Page() + 1, expected);
  }
  map->Pre();
  settle();
  EXPECT_EQ(map->Page() + 1, 3);
  map->Next();
  map->Next();  // ignored while the strip slides
  settle();
  EXPECT_EQ(map->Page() + 1, 1);

  // Swipes: right to left turns forward, never past the last page; a short or mostly
  // vertical drag is no swipe.
  struct Swipe {
    engine::Vec2 from, to;
    int page;
  };
  const Swipe swipes[] = {
      {{900, 300}, {500, 320}, 2}, {{900, 300}, {500, 300}, 3}, {{900, 300}, {400, 300}, 3},
      {{300, 300}, {330, 300}, 3}, {{600, 100}, {640, 600}, 3}, {{400, 300}, {900, 300}, 2},
      {{400, 300}, {900, 300}, 1}, {{400, 300}, {900, 300}, 1},
  };
  for (const Swipe& s : swipes) {
    Drag(s.from, s.to);
    settle();
    EXPECT_EQ(map->Page() + 1, s.page) << s.from.x << " -> " << s.to.x;
    EXPECT_EQ(Menu()["page"], s.page);
  }
}

TEST_F(MainMenuTest, AnOpenLevelPlaysALockedOneOrASwipeDoesNothing) {
  GlobalValue::LevelPass(1);
  OpenMenu();
  OpenMap();
  // A locked button: neither a tap nor a direct call starts anything.
  ButtonOf("3")->Click();
  LevelButton(3)->Play();
  engine.StepFrames(5);
  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  EXPECT_EQ(Menu()["screen"], "levelMap");

  // A drag that starts on level 2 and leaves it is a page turn, not a choice.
  const engine::Vec2 two = CentreOf("2");
  Drag(two, {two.x - 400, two.y});
  EXPECT_EQ(GlobalValue::levelPlaying, -1);

  engine.StepFrames(90);
  map->Pre();
  engine.StepFrames(90);
  const engine::Vec2 again = CentreOf("2");
  engine::input::TouchEvent(1, engine::TouchPhase::Began, again);
  engine.StepFrames(1);
  engine::input::TouchEvent(1, engine::TouchPhase::Ended, again);
  engine.StepFrames(1);  // a tap
  EXPECT_EQ(GlobalValue::levelPlaying, 2);
  EXPECT_EQ(Menu()["screen"], "loading");
  ButtonOf("1")->Click();  // a second choice while loading is ignored
  EXPECT_EQ(GlobalValue::levelPlaying, 2);
  engine.StepFrames(10);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Playing");
  EXPECT_EQ(MainMenuHomeScene::Instance.Get(), nullptr);
  nlohmann::json dump;
  FillMainMenuStateDump(dump);
  EXPECT_TRUE(dump["menu"].is_null());
}

TEST_F(MainMenuTest, TheDumpNamesTheScreenShown) {
  OpenMenu();
  EXPECT_EQ(Menu()["screen"], "home");
  struct Step {
    const char* button;
    const char* screen;
  };
  for (const Step s :
       {Step{"Characters", "characters"}, Step{"Back", "home"}, Step{"Play", "levelMap"},
        Step{"Home", "home"}, Step{"OptionsButton", "options"}}) {
    engine::Button* b = nullptr;
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == s.button && o->ActiveInHierarchy() && !o->IsTemplate())
        b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << s.button;
    b->Click();
    engine.StepFrames(2);
    EXPECT_EQ(Menu()["screen"], s.screen) << s.button;
  }
}

TEST_F(MainMenuTest, ComingBackFromALevelOpensTheMapOnItsPage) {
  GlobalValue::LevelPass(7);
  GlobalValue::levelPlaying = 8;  // as the play scene's home button leaves it
  OpenMenu();
  engine.StepFrames(90);
  EXPECT_EQ(Menu()["screen"], "levelMap");
  EXPECT_EQ(Menu()["page"], 2);  // level 8, the next to play, is on the second page
}

TEST_F(MainMenuTest, TheTutorialButtonTakesThePlayerToTheTutorial) {
  // Back from level 3 that was never won: the tutorial plays outside the numbered levels, so
  // finishing it cannot pass level 3.
  GlobalValue::LevelPass(2);
  GlobalValue::levelPlaying = 3;
  OpenMenu();
  ButtonOf("Tutorial")->Click();
  EXPECT_EQ(Menu()["screen"], "loading");
  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  engine.StepFrames(10);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Tutorial");
}

TEST_F(MainMenuTest, OnlyTheRunsFirstVisitPlaysTheJingleOverMutedMusic) {
  OpenMenu();
  SoundManager* sm = SoundManager::Instance.Get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(sm->beginSoundInMainMenu, nullptr);
  EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu);
  EXPECT_TRUE(sm->musicAudio->mute) << "the music waits for the jingle";
  const int jingleFrames = static_cast<int>(sm->beginSoundInMainMenu->length * 60) + 2;
  engine.StepFrames(jingleFrames);
  EXPECT_FALSE(sm->musicAudio->mute);
  EXPECT_TRUE(sm->musicAudio->IsPlaying());
  EXPECT_LT(sm->musicAudio->Time(), 0.1f) << "restarted after the jingle";

  OpenMenu();  // a later visit of the same run
  EXPECT_FALSE(SoundManager::Instance->musicAudio->mute);
}

TEST_F(MainMenuTest, TheOneBlockPagerStaysWithinItsBlocks) {
  std::vector<engine::SceneObject*> blocks;
  auto* pager = engine.CreateObject("Pager")->AddComponent<LevelChoose>();
  for (int i = 0; i < 3; ++i) {
    blocks.push_back(engine.CreateObject("Block" + std::to_string(i)));
    pager->Levels.emplace_back(blocks.back());
  }
  engine.StepFrames(1);
  EXPECT_EQ(pager->numberBlock, 3);
  struct Step {
    void (LevelChoose::*turn)();
    int block;
  };
  for (const Step s : {Step{&LevelChoose::Next, 2}, Step{&LevelChoose::Next, 3},
                       Step{&LevelChoose::Next, 3}, Step{&LevelChoose::Previous, 2},
                       Step{&LevelChoose::Previous, 1}, Step{&LevelChoose::Previous, 1}}) {
    (pager->*s.turn)();
    EXPECT_EQ(pager->currentBlock, s.block);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(blocks[i]->ActiveSelf(), i == s.block - 1) << i;
  }
}

TEST_F(MainMenuTest, EscapeStepsBackOneScreen) {
  OpenMenu();
  auto escape = [&] {
    engine::input::KeyEvent(engine::kKeyEscape, true);
    engine.StepFrames(1);
    engine::input::KeyEvent(engine::kKeyEscape, false);
    engine.StepFrames(1);
  };
  struct Step {
    void (*open)(MainMenuHomeScene&);
    const char* before;
  };
  const Step steps[] = {
      {[](MainMenuHomeScene& h) { h.NewGame(); }, "levelMap"},
      {[](MainMenuHomeScene& h) { h.OpenCharacters(true); }, "characters"},
      {[](MainMenuHomeScene& h) { h.OpenOptions(true); }, "options"},
  };
  for (const Step& s : steps) {
    s.open(*home);
    engine.StepFrames(1);
    EXPECT_EQ(Menu()["screen"], s.before);
    escape();
    EXPECT_EQ(Menu()["screen"], "home") << s.before;
  }
  // Waiting for a key, Escape cancels the wait and the options stay.
  home->OpenOptions(true);
  home->Options->RemapKey("Jump");
  escape();
  EXPECT_EQ(Menu()["screen"], "options");
  EXPECT_TRUE(home->Options->Waiting().empty());
  escape();
  EXPECT_EQ(Menu()["screen"], "home");
}

TEST_F(MainMenuTest, MusicAndSoundSwitchesStayAcrossScenesAndAreStored) {
  OpenMenu();
  home->TurnMusic();
  home->TurnSound();
  engine.StepFrames(2);
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kIsMusic, 1), 0);
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kIsSound, 1), 0);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0);
  EXPECT_EQ(home->Music->color, home->colorOff);

  // Into a level and back: the run keeps them, and the next menu shows them off.
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
  // The pause panel's switches are stored the same way.
  MenuManager* menu = MenuManager::Instance.Get();
  ASSERT_NE(menu, nullptr);
  menu->TurnSound();
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kIsSound, 0), 1);
  menu->TurnSound();
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kIsSound, 1), 0);
  OpenMenu();
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_EQ(home->Sound->color, home->colorOff);
  home->TurnMusic();
  EXPECT_TRUE(GlobalValue::isMusic);
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kIsMusic, 0), 1);
}

TEST(MenuSettingsRun, ANewRunStartsWithTheStoredSwitches) {
  const std::string dir = ::testing::TempDir() + "bp-menu-switches";
  std::filesystem::remove_all(dir);
  {
    engine::Engine e(engine::EngineSettings{dir, true});
    GlobalValue::ResetRunValues();
    GlobalValue::isSound = false;
    MenuSettings::SaveSwitches();
  }
  {
    engine::Engine e(engine::EngineSettings{dir, true});
    GlobalValue::ResetRunValues();
    EXPECT_TRUE(GlobalValue::isSound);
    MenuSettings::ApplyAtSceneStart();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    // Later scenes of the run keep what the player switched since.
    GlobalValue::isSound = true;
    MenuSettings::ApplyAtSceneStart();
    EXPECT_TRUE(GlobalValue::isSound);
  }
  GlobalValue::ResetRunValues();
  std::filesystem::remove_all(dir);
}

TEST_F(MainMenuTest, EveryButtonIsAtLeastAFingerWide) {
  OpenMenu();
  OpenMap();
  home->OpenOptions(true);
  home->OpenCharacters(true);
  engine.StepFrames(1);
  engine::ui::UpdateLayout();
  int checked = 0;
  for (engine::SceneObject* o : engine.AllObjects()) {
    if (o->IsTemplate() || !o->ActiveInHierarchy()) continue;
    auto* b = o->GetComponent<engine::Button>();
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!b || !rt) continue;
    // Pages off screen are laid out where they slide to; their size is what counts.
    EXPECT_GE(rt->ScreenRect().w, 48) << o->Name();
    EXPECT_GE(rt->ScreenRect().h, 48) << o->Name();
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace game::testing
