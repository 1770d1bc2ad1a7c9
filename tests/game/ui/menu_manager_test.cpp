// The in-game menu: the opening that starts play once, the pause toggle and the time scale,
// the delayed game-over and level-complete panels, and the scene changes behind the next-level,
// restart and home buttons, and the panel the state dump names.
#include "game/ui/hud/menu_manager.h"

#include <string>

#include "game/ui/hud/hud_state_dump.h"
#include "panel_world.h"

namespace game::testing {
namespace {

using Panel = MenuManager::Panel;

// Takes the in-game menu from the opening of a scene to the change to the next one. Tests that
// watch the opening pass false to OpenScene and step the time themselves; the others begin with
// play under way. They call the menu's methods as its buttons would, let time pass and ask
// ShownPanel, or the state dump, which panel is up. Scene changes are followed through built,
// which receives the name of the scene that was loaded. The time scale is global, so several tests
// check that it returns to 1.
class MenuManagerTest : public PanelWorld {};

// The times add up: at 0.9 s the start panel is still up, at 1.1 s nothing is shown, at 1.6 s the
// HUD is there and play has begun. Three seconds later the count of starts must still be 1.
TEST_F(MenuManagerTest, OpeningShowsTheStartPanelThenTheHudAndStartsPlayOnce) {
  OpenScene("Playing", false);
  EXPECT_EQ(MenuManager::Instance.Get(), menu);
  EXPECT_TRUE(On(menu->Startmenu));
  for (const engine::ObjectRef* off : {&menu->GUI, &menu->Controller, &menu->Gameover,
                                       &menu->GameFinish, &menu->GamePause, &menu->LoadingScreen})
    EXPECT_FALSE(On(*off));
  EXPECT_TRUE(controlsPlatform->ActiveSelf());
  EXPECT_EQ(menu->ShownPanel(), Panel::Start);

  Seconds(0.9f);
  EXPECT_EQ(menu->ShownPanel(), Panel::Start);
  EXPECT_FALSE(P()->isPlaying);
  Seconds(0.2f);  // the start panel goes after one second, the HUD comes half a second later
  EXPECT_EQ(menu->ShownPanel(), Panel::None);
  EXPECT_FALSE(P()->isPlaying);
  EXPECT_EQ(IPlays(), 0);
  Seconds(0.5f);
  EXPECT_EQ(menu->ShownPanel(), Panel::Playing);
  EXPECT_TRUE(On(menu->Controller));
  EXPECT_TRUE(P()->isPlaying);
  Seconds(3);
  EXPECT_EQ(IPlays(), 1);
}

TEST_F(MenuManagerTest, StartPanelNamesTheLevelPickedFromTheMap) {
  struct Case {
    int level;
    const char* label;
  } cases[] = {{4, "LEVEL 4"}, {1, "LEVEL 1"}, {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is chosen before the scene opens, as it is when the player comes from the map. -1
    // means no numbered level and leaves the label empty.
    GlobalValue::levelPlaying = c.level;
    OpenScene("Playing", false);
    EXPECT_EQ(menu->levelNumber->text, c.label);
  }
}

TEST_F(MenuManagerTest, PauseStopsTimeAndTheSecondPressResumes) {
  OpenScene();
  menu->Pause();
  EXPECT_EQ(engine::time::Scale(), 0);
  EXPECT_EQ(gm->State, GameState::Pause);
  EXPECT_EQ(menu->ShownPanel(), Panel::Pause);
  EXPECT_FALSE(On(menu->GUI));
  // Nothing moves while paused, frames go on.
  const engine::Vec3 at = P()->Owner()->Position();
  engine.StepFrames(30);
  EXPECT_EQ(P()->Owner()->Position(), at);
  menu->Pause();
  EXPECT_EQ(engine::time::Scale(), 1);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_EQ(menu->ShownPanel(), Panel::Playing);
}

// Pause reads only the time scale to decide its direction. GameOver at scale 1 becomes Pause at 0,
// while GameOver at scale 0 becomes Playing at 1: the earlier state is not remembered or restored.
TEST_F(MenuManagerTest, PauseGoesByTheTimeScaleWhateverTheGameState) {
  OpenScene();
  struct Case {
    GameState before;
    float scale;
    GameState after;
    float scaleAfter;
  } cases[] = {{GameState::GameOver, 1, GameState::Pause, 0},
               {GameState::GameOver, 0, GameState::Playing, 1},
               {GameState::Waiting, 1, GameState::Pause, 0},
               {GameState::Pause, 0, GameState::Playing, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    gm->State = c.before;
    engine::time::SetScale(c.scale);
    menu->Pause();
    EXPECT_EQ(gm->State, c.after);
    EXPECT_EQ(engine::time::Scale(), c.scaleAfter);
  }
}

TEST_F(MenuManagerTest, LevelCompleteAndGameOverPanelsComeAfterTheirWaits) {
  struct Case {
    void (*call)(MenuManager&);
    float wait;
    Panel panel;
  } cases[] = {{[](MenuManager& m) { m.Gamefinish(); }, 2, Panel::Success},
               {[](MenuManager& m) { m.GameOver(); }, 1, Panel::GameOver}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.panel));
    // Each case opens the scene anew, so the panel and the hidden controls of the case before do
    // not carry over.
    OpenScene();
    c.call(*menu);
    EXPECT_FALSE(On(menu->Controller));
    EXPECT_FALSE(On(menu->GUI));
    // The two steps bracket the wait: for Gamefinish 1.9 s shows nothing and 2.1 s shows the
    // panel, for GameOver 0.9 s and 1.1 s.
    Seconds(c.wait - 0.1f);
    EXPECT_EQ(menu->ShownPanel(), Panel::None);
    Seconds(0.2f);
    EXPECT_EQ(menu->ShownPanel(), c.panel);
    // Going on after free lives brings the HUD and the controls back.
    menu->Continues();
    EXPECT_TRUE(On(menu->GUI));
    EXPECT_TRUE(On(menu->Controller));
  }
}

// The controls have two separate switches: HideController and ShowController act on the platform's
// own object, TurnController on the Controller that the panels use. With the GUI off as well, no
// panel counts as shown.
TEST_F(MenuManagerTest, ControlsHideAroundARespawnAndComeBack) {
  OpenScene();
  menu->HideController();
  EXPECT_FALSE(controlsPlatform->ActiveSelf());
  menu->ShowController();
  EXPECT_TRUE(controlsPlatform->ActiveSelf());
  menu->TurnController(false);
  EXPECT_FALSE(On(menu->Controller));
  menu->TurnGUI(false);
  EXPECT_EQ(menu->ShownPanel(), Panel::None);
}

// Which scene each button leads to and the level it leaves chosen.
struct GoOnCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const char* scene;  // the scene the buttons are pressed in
  int level;          // levelPlaying before
  int totalLevel;     // of the run's game mode; 0: no game mode
  void (*button)(MenuManager&);
  const char* target;
  int levelAfter;
  bool exceeded;  // the too-many-levels error is logged
};

class GoOnTest : public PanelWorld, public ::testing::WithParamInterface<GoOnCase> {};

TEST_P(GoOnTest, LeadsToTheSceneWithTheLevelAndTimeBackToNormal) {
  const GoOnCase& c = GetParam();
  OpenScene(c.scene);
  if (c.totalLevel > 0) {
    engine::SceneObject* mode = engine.CreateObject("GameMode");
    mode->AddComponent<GameMode>()->totalLevel = c.totalLevel;
    // The game mode has to outlive the scene change, as one brought along from an earlier scene
    // would.
    engine.KeepAcrossLoads(mode);
  }
  GlobalValue::levelPlaying = c.level;
  menu->Pause();  // the buttons sit on panels shown with time stopped
  ASSERT_EQ(engine::time::Scale(), 0);
  engine::LogCapture log;
  c.button(*menu);
  // Time, the chosen level and the target must be right as soon as the button returns, before any
  // frame of loading. The scale is checked again once the new scene is up.
  EXPECT_EQ(engine::time::Scale(), 1);
  EXPECT_EQ(GlobalValue::levelPlaying, c.levelAfter);
  EXPECT_EQ(log.Has("Exceed the levels, go to HOME SCENE! Set the total level in the GameMode "
                    "object in the Logo scene"),
            c.exceeded);
  EXPECT_EQ(menu->LoadingTarget(), c.target);
  EXPECT_TRUE(On(menu->LoadingScreen));
  // The load takes several frames. The limit of ten makes a load that never comes fail the test
  // instead of hanging it.
  for (int i = 0; i < 10 && built.empty(); ++i) engine.StepFrames(1);
  EXPECT_EQ(built, std::vector<std::string>{c.target});
  EXPECT_EQ(engine.Scenes().ActiveName(), c.target);
  EXPECT_EQ(engine::time::Scale(), 1);
}

// The limit is inclusive: with 18 levels, 17 leads on to 18, but 18 leads to the main menu with
// the error logged and levelPlaying left at 19. Without a game mode there is no limit, so 18 goes
// on to 19 in Playing. The tutorial is outside the count: going on from it leads to the menu and
// leaves the level at 5. The lambdas capture nothing, which lets them convert to the plain
// function pointer in GoOnCase.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GoOnTest,
    ::testing::Values(GoOnCase{"NextLevel", "Playing", 3, 18, [](MenuManager& m) { m.NextLevel(); },
                               "Playing", 4, false},
                      GoOnCase{"NextToTheLastLevel", "Playing", 17, 18,
                               [](MenuManager& m) { m.GoNextLevel(); }, "Playing", 18, false},
                      GoOnCase{"NextFromTheLastLevel", "Playing", 18, 18,
                               [](MenuManager& m) { m.GoNextLevel(); }, "MainMenu", 19, true},
                      GoOnCase{"NextWithoutAGameMode", "Playing", 18, 0,
                               [](MenuManager& m) { m.GoNextLevel(); }, "Playing", 19, false},
                      GoOnCase{"NextInTheTutorial", "Tutorial", 5, 18,
                               [](MenuManager& m) { m.GoNextLevel(); }, "MainMenu", 5, false},
                      GoOnCase{"RestartKeepsTheLevel", "Playing", 4, 18,
                               [](MenuManager& m) { m.RestartGame(); }, "Playing", 4, false},
                      GoOnCase{"RestartTheTutorial", "Tutorial", 4, 18,
                               [](MenuManager& m) { m.RestartGame(); }, "Tutorial", 4, false},
                      GoOnCase{"Home", "Playing", 4, 18, [](MenuManager& m) { m.HomeScene(); },
                               "MainMenu", 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuManagerTest, LoadingScreenShowsTheProgressInPercent) {
  OpenScene();
  menu->slider =
      engine.CreateObject("Bar", menu->LoadingScreen.Get())->AddComponent<engine::ProgressBar>();
  menu->progressText =
      engine.CreateObject("Percent", menu->LoadingScreen.Get())->AddComponent<engine::Text>();
  menu->HomeScene();
  std::vector<float> seen;
  for (int i = 0; i < 10 && built.empty(); ++i) {
    engine.StepFrames(1);
    // The value is read only while the load is still running, because the menu belongs to the
    // scene being left and may be gone once the new one is built.
    if (built.empty()) seen.push_back(menu->slider->value);
  }
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_LE(seen.back(), 1);
  EXPECT_EQ(built, std::vector<std::string>{"MainMenu"});
}

TEST_F(MenuManagerTest, HomeWithoutAMainMenuSceneIsLoggedAndPlayGoesOn) {
  // The third argument lists the scenes of the pack, here without a main menu.
  OpenScene("Playing", true, {"Playing"});
  engine::LogCapture log;
  menu->HomeScene();
  EXPECT_TRUE(log.Contains("no scene \"MainMenu\""));
  EXPECT_FALSE(On(menu->LoadingScreen));
  menu->ExitGame();
  // HomeScene and ExitGame each log the message once, which makes two.
  EXPECT_EQ(log.Count("MenuManager: no scene \"MainMenu\" in the pack"), 2);
  // A few frames more, so that a load started by mistake would have time to show up in built.
  engine.StepFrames(5);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Playing");
  EXPECT_TRUE(built.empty());
}

TEST_F(MenuManagerTest, LeavingTheSceneRestoresTheTimeScale) {
  OpenScene();
  menu->Pause();
  ASSERT_EQ(engine::time::Scale(), 0);
  // Removing the menu while paused is the hard case: if the scale stayed at 0, the next scene
  // would start frozen.
  engine.Remove(menu->Owner());
  engine.StepFrames(1);
  EXPECT_EQ(engine::time::Scale(), 1);
  EXPECT_EQ(MenuManager::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A null panel is turned into the word "null" first, because get<std::string>() throws on a JSON
// null.
std::string DumpedPanel() {
  nlohmann::json out;
  FillHudStateDump(out);
  return out["panel"].is_null() ? "null" : out["panel"].get<std::string>();
}

TEST_F(MenuManagerTest, StateDumpNamesThePanelShown) {
  EXPECT_EQ(DumpedPanel(), "null");  // no menu in the scene
  OpenScene("Playing", false);
  EXPECT_EQ(DumpedPanel(), "start");
  RunUntilPlay();
  EXPECT_EQ(DumpedPanel(), "playing");
  menu->Pause();
  EXPECT_EQ(DumpedPanel(), "pause");
  // The second press resumes play, so GameOver starts from the running game.
  menu->Pause();
  menu->GameOver();
  EXPECT_EQ(DumpedPanel(), "null");  // the HUD is gone, the panel not there yet
  Seconds(1.1f);
  EXPECT_EQ(DumpedPanel(), "gameOver");
  menu->Continues();
  // The test switches the panel off itself; with the HUD back after Continues, the dump names
  // "playing" again.
  menu->Gameover->SetActive(false);
  EXPECT_EQ(DumpedPanel(), "playing");
  menu->Gamefinish();
  Seconds(2.1f);
  EXPECT_EQ(DumpedPanel(), "success");
}

}  // namespace
}  // namespace game::testing
