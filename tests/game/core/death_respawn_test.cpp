#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/camera/camera_follow.h"
#include "game/core/check_point.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class DeathRespawnTest : public World {
 protected:
  // Follow camera limited to a rectangle (lower-left `min`, size `size`).
  CameraFollow* MakeCamera(Vec2 min, Vec2 size) {
    engine::SceneObject* bounds = engine.CreateObject("Bounds");
    auto* box = bounds->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    bounds->SetPosition({min.x + size.x / 2, min.y + size.y / 2, 0});
    auto* cam = engine.CreateObject("Camera")->AddComponent<CameraFollow>();
    cam->Bounds = box;
    return cam;
  }
  CheckPoint* MakeCheckpoint(float x, float y) {
    engine::SceneObject* cp = Zone("CheckPoint", {x, y + 1}, {1, 2}, "Untagged");
    return cp->AddComponent<CheckPoint>();
  }
  // Walks right until the player's x passes `x` (at most 10 s).
  void WalkTo(float x) {
    for (int i = 0; i < 600 && P()->Owner()->Position().x < x; ++i) {
      P()->MoveRight();
      engine.StepFrames(1);
    }
    P()->StopMove();
  }
  void Kill() { LevelManager::Instance->KillPlayer(); }
};

// A level that lies high up: its lower camera limit is at y 10. A player must not be judged by
// box corners it has not computed yet, neither on its first frame nor after a respawn.
TEST_F(DeathRespawnTest, APlayerHighAboveTheOriginNeverFallsOutOnItsFirstFrame) {
  GlobalValue::levelPlaying = 1;
  Box("Floor", {0, 10.5f}, {200, 1});
  MakeCamera({-100, 10}, {200, 30});
  MakePlayer({0, 11.05f});
  engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
  gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  engine::LogCapture log;
  engine.StepFrames(30);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_EQ(log.Count("GAMEOVER"), 0);
  gm->StartGame();
  engine.StepFrames(10);
  Kill();
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
  engine.StepFrames(150);  // respawned at the start 1.5 s later, then 1 s of play
  ASSERT_TRUE(P());
  EXPECT_TRUE(P()->isPlaying);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_EQ(log.Count("GAMEOVER"), 1);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
  EXPECT_NEAR(P()->Owner()->Position().y, 11.7f, 0.05f);
}

TEST_F(DeathRespawnTest, RespawnUsesTheLatestCheckpointAndItsCameraWindow) {
  CameraFollow* cam = nullptr;
  Box("Floor", {0, -0.5f}, {200, 1});
  cam = MakeCamera({-100, -5}, {200, 30});
  MakePlayer({0, 0.1f});
  engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
  gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  CheckPoint* first = MakeCheckpoint(4, 0);
  CheckPoint* second = MakeCheckpoint(8, 0);
  engine.StepFrames(10);
  gm->StartGame();
  WalkTo(5);
  EXPECT_EQ(gm->currentCheckpoint.Get(), first->Owner());
  // A limit slide after the first checkpoint (a room to the right) must not survive a respawn
  // at that checkpoint, which would lie outside the slid window.
  const Vec2 windowMin = cam->_min, windowMax = cam->_max;
  WalkTo(9);
  EXPECT_EQ(gm->currentCheckpoint.Get(), second->Owner());
  cam->_min.x = 20;
  cam->_max.x = 40;
  Kill();
  engine.StepFrames(96);
  EXPECT_NEAR(P()->Owner()->Position().x, 8, 1e-4f);
  EXPECT_FLOAT_EQ(cam->_min.x, windowMin.x);
  EXPECT_FLOAT_EQ(cam->_max.x, windowMax.x);
  EXPECT_FLOAT_EQ(cam->_max.y, windowMax.y);
  // Walking back over the first checkpoint does not make it current again.
  for (int i = 0; i < 240; ++i) {
    P()->MoveLeft();
    engine.StepFrames(1);
  }
  P()->StopMove();
  EXPECT_LT(P()->Owner()->Position().x, 3);
  EXPECT_EQ(gm->currentCheckpoint.Get(), second->Owner());
  Kill();
  engine.StepFrames(96);
  EXPECT_NEAR(P()->Owner()->Position().x, 8, 1e-4f);
}

TEST_F(DeathRespawnTest, CoinsOfALostLifeAreNotSavedAndAWinNeverLowersTheLevelReached) {
  GlobalValue::levelPlaying = 3;
  MakePlayScene();
  gm->AddCoin(5, nullptr);
  Kill();
  engine.StepFrames(120);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);

  struct Case {
    int reached, playing, expected;
  };
  for (const Case c : {Case{5, 3, 5}, Case{2, 3, 3}, Case{3, 3, 3}}) {
    GlobalValue::LevelPass(c.reached);
    GlobalValue::levelPlaying = c.playing;
    gm->State = GameState::Playing;
    gm->GameFinish();
    engine.StepFrames(70);
    EXPECT_EQ(GlobalValue::LevelPass(), c.expected) << c.reached << " then level " << c.playing;
  }
  EXPECT_EQ(GlobalValue::SavedCoins(), 200 + 3 * 5);
}

TEST_F(DeathRespawnTest, NoLifeLeftStaysInGameOverAndSaysSo) {
  GlobalValue::levelPlaying = 2;
  GlobalValue::SavedLives(1);
  MakePlayScene();
  engine::LogCapture log;
  Kill();
  engine.StepFrames(200);
  EXPECT_EQ(gm->State, GameState::GameOver);
  EXPECT_EQ(GlobalValue::SavedLives(), 0);
  EXPECT_TRUE(log.Has("Game over: no lives left"));
  EXPECT_FALSE(P()->isPlaying);
}

TEST_F(DeathRespawnTest, AKillZoneUnderWaterStillKills) {
  GlobalValue::levelPlaying = 1;
  MakePlayScene();
  Zone("Pool", {6, 1.5f}, {4, 3}, "Water");
  Zone("Spikes", {6, 0.3f}, {4, 0.6f}, "KillZone");
  for (int i = 0; i < 300 && gm->State != GameState::GameOver; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  EXPECT_EQ(gm->State, GameState::GameOver);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
}

}  // namespace
}  // namespace game::testing
