// Building levels by number, the finish flag, the run-wide settings and moving between scenes,
// over the default content pack.
#include <string>

#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_finish_flag.h"
#include "game/core/game_mode.h"
#include "game/core/level_flow.h"
#include "game/core/level_map_type.h"
#include "game/core/load_scene.h"
#include "pack_world.h"

namespace game::testing {
namespace {

// Fixture for tests that start from the content pack. Scene tests go through OpenPlaying, which
// refreshes gm for each load; the others create the objects they need by hand.
class LevelFlowTest : public PackWorld {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PackWorld::SetUp());
    // These two are static and shared by all tests in the process, so they are cleared before each
    // test. Several tests check them for null or for one exact object.
    GameMode::Instance = nullptr;
    LevelMapType::Instance = nullptr;
  }
  void TearDown() override {
    // The time scale is global too. NextLevel is tested from a scale of 0, and a scale left there
    // would hold back the timers of the next test.
    engine::time::SetScale(1);
    PackWorld::TearDown();
  }
  // A play scene from the pack, run until play has started.
  void OpenPlaying() {
    ASSERT_TRUE(pack.LoadScene("Playing"));
    engine.StepFrames(10);
    // Read after the frames, so gm is the manager of the scene just loaded. A test that opens the
    // scene twice must not keep the pointer from the first load.
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
  }
};

TEST_F(LevelFlowTest, ThePlaySceneBuildsTheLevelOfTheNumberOrTheTestLevel) {
  struct Case {
    int level;
    bool loseLife;
  };
  // Both cases build an object named "Level 1", so the name cannot tell them apart; the price of a
  // death does. Number 1 takes one saved life, while -1, the test level, leaves the count as it
  // was.
  for (const Case c : {Case{1, true}, Case{-1, false}}) {
    GlobalValue::levelPlaying = c.level;
    OpenPlaying();
    const LevelMapType* level = LevelMapType::Instance.Get();
    ASSERT_NE(level, nullptr) << c.level;
    EXPECT_EQ(level->Owner()->Name(), "Level 1");
    EXPECT_EQ(level->levelType, LEVELTYPE::Normal);
    ASSERT_NE(P(), nullptr);
    // The run's character holder has the level's hero replaced by the picked character (the
    // first one, nothing being picked yet).
    EXPECT_EQ(P()->Owner()->Name(), "Hero");
    EXPECT_EQ(level->Owner()->GetComponentInChildren<game::Player>(true), nullptr)
        << "the level's own hero is gone";
    EXPECT_TRUE(CameraFollow::Instance->isFollowing);  // the level's own limits
    const int lives = GlobalValue::SavedLives();
    LevelManager::Instance->KillPlayer();
    EXPECT_EQ(GlobalValue::SavedLives(), c.loseLife ? lives - 1 : lives) << c.level;
  }
}

// A boss level says so with a marker object of its own: the level's root carries the type, so
// the camera still finds the level's limits there and the HUD sees a boss fight; only one
// marker is left.
TEST_F(LevelFlowTest, ABossLevelIsMarkedOnItsRootByItsOwnMarker) {
  GlobalValue::levelPlaying = 6;
  OpenPlaying();
  const LevelMapType* level = LevelMapType::Instance.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Owner()->Name(), "Level 6");
  EXPECT_EQ(level->levelType, LEVELTYPE::BossFight);
  EXPECT_EQ(level->Owner()->GetComponentsInChildren<LevelMapType>(true).size(), 1u);
  EXPECT_TRUE(CameraFollow::Instance->isFollowing);
}

TEST_F(LevelFlowTest, AMissingLevelIsReportedAndAHandPlacedOneWins) {
  engine::LogCapture log;
  GlobalValue::levelPlaying = 97;
  // The scene load itself succeeds. The missing map shows only in the log and in the null level
  // instance, so OpenPlaying is not needed here.
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(3);
  EXPECT_TRUE(log.Contains("Level/LevelMap/Level Map 97"));
  EXPECT_EQ(LevelMapType::Instance.Get(), nullptr);

  // A level already in the scene is used, with the notice, and no second one is built.
  engine::SceneObject* placed = engine.CreateObject("Placed level");
  placed->AddComponent<LevelMapType>();
  GlobalValue::levelPlaying = 1;
  // No frame runs between placing the level and this call, so the placed one has to be found at
  // once. Null means that nothing was built.
  EXPECT_EQ(LevelManager::BuildLevel(1, nullptr), nullptr);
  EXPECT_TRUE(log.Has("Notice: There are a Level on this scene!"));
  EXPECT_EQ(LevelMapType::Instance.Get(), placed->GetComponent<LevelMapType>());
}

TEST_F(LevelFlowTest, TheFinishFlagWinsOnceAndOnlyWhilePlaying) {
  GlobalValue::levelPlaying = 1;
  OpenPlaying();
  auto* flag = engine::FindFirst<GameFinishFlag>();
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->fireObj.Get(), nullptr);
  EXPECT_FALSE(flag->fireObj->ActiveSelf());
  auto count = [&](const char* name) {
    int n = 0;
    for (const auto& b : gm->broadcasts) n += std::string(b.name) == name;
    return n;
  };
  gm->State = GameState::Pause;
  flag->OnTrigger();
  EXPECT_EQ(count("ISuccess"), 0);
  gm->State = GameState::Playing;
  flag->OnTrigger();
  // The second call arrives in state Success, and the count of one below proves that it sends no
  // second broadcast.
  flag->OnTrigger();
  EXPECT_EQ(gm->State, GameState::Success);
  EXPECT_TRUE(flag->fireObj->ActiveSelf());
  EXPECT_EQ(count("ISuccess"), 1);
  // The fire object and the broadcast are checked right after the trigger, but the saved progress
  // only after these frames.
  engine.StepFrames(70);
  EXPECT_EQ(GlobalValue::LevelPass(), 1);
  EXPECT_EQ(engine.Preferences().GetInt("UnlockPlaying", 0), 1);
}

TEST_F(LevelFlowTest, NextLevelGoesHomePastTheLastLevelAndFromTheTutorial) {
  auto* mode = engine.CreateObject("GameMode")->AddComponent<GameMode>();
  // Kept off so that this mode leaves the shared screen size alone.
  mode->setScreenResolution = false;
  engine::LogCapture log;
  struct Case {
    int level;
    const char* scene;
    int after;
  };
  // Level 18 is the last one: from 17 the number goes to 18 and play continues, from 18 it goes to
  // 19 and the menu is next. The number advances in both cases.
  for (const Case c : {Case{17, "Playing", 18}, Case{18, "MainMenu", 19}}) {
    GlobalValue::levelPlaying = c.level;
    // Starts as if the game were frozen, since NextLevel has to put the scale back to 1 itself.
    engine::time::SetScale(0);
    EXPECT_EQ(LevelFlow::NextLevel(), c.scene) << c.level;
    EXPECT_EQ(GlobalValue::levelPlaying, c.after);
    EXPECT_FLOAT_EQ(engine::time::Scale(), 1);
  }
  EXPECT_TRUE(log.Contains("Exceed the levels, go to HOME SCENE!"));
  EXPECT_EQ(LevelFlow::GoHome(), "MainMenu");
}

TEST_F(LevelFlowTest, TheRunWideSettingsSetTheFrameRateAndARenderSizeOfTheScreensShape) {
  struct Case {
    int w, h;
    float rw, rh;
  };
  // The height stays 720 and the width follows the screen's shape: 2400 / 1080 × 720 = 1600, and
  // 1024 / 768 × 720 = 960. A 0 by 0 screen has no ratio to divide and counts as square, giving
  // 720 by 720.
  for (const Case c : {Case{2400, 1080, 1600, 720}, Case{1280, 720, 1280, 720},
                       Case{1024, 768, 960, 720}, Case{0, 0, 720, 720}}) {
    const engine::Vec2 s = GameMode::RenderSize({1280, 720}, c.w, c.h);
    EXPECT_FLOAT_EQ(s.x, c.rw) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.y, c.rh) << c.w << "x" << c.h;
  }
  EXPECT_EQ(GameMode::InfoText(1.0f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(GameMode::InfoText(0.05f), "50.0 ms (20 fps)");

  engine::Screen::SetSize(2400, 1080);
  auto* mode = engine.CreateObject("GameMode")->AddComponent<GameMode>();
  mode->setFPS = 30;
  // The settings are made before this first frame and their effects are read after it.
  engine.StepFrames(1);
  EXPECT_EQ(engine::time::TargetFrameRate(), 30);
  EXPECT_EQ(engine::Screen::Width(), 1600);
  EXPECT_EQ(engine::Screen::Height(), 720);
  EXPECT_TRUE(engine::Screen::NeverSleep());
  EXPECT_EQ(GameMode::Instance.Get(), mode);
  // The screen size is static and outlives the test, so the usual size is put back.
  engine::Screen::SetSize(1280, 720);
}

TEST_F(LevelFlowTest, TheFirstSceneHandsOverToTheMainMenuAfterItsDelay) {
  ASSERT_TRUE(pack.LoadScene("Logo"));
  engine.StepFrames(30);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Logo");
  ASSERT_NE(GameMode::Instance.Get(), nullptr);
  // With the 30 frames above, this brackets the handover: still on the first scene at frame 30, in
  // the menu by frame 180.
  engine.StepFrames(150);  // frame 180
  EXPECT_EQ(engine.Scenes().ActiveName(), "MainMenu");
  EXPECT_EQ(GlobalValue::levelPlaying, -1) << "the level map chooses the level";
  EXPECT_NE(GameMode::Instance.Get(), nullptr);  // kept across the load
  EXPECT_EQ(LevelMapType::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace game::testing
