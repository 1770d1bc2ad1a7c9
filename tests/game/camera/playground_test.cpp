// The camera playground of the default content pack: the level's limits reach the camera, and
// walking across the level keeps the character in a view that stays inside the level.
#include <cmath>
#include <string>

#include "camera_world.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_system.h"
#include "game/camera/reset_bound_camera.h"

namespace game::testing {
namespace {

// Runs the helpers of CameraWorld on a scene built from the content pack instead of one assembled
// in code.
class PlaygroundTest : public CameraWorld {
 protected:
  void SetUp() override {
    // The modules are installed before the pack is opened and its scene built.
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
    ASSERT_TRUE(pack.BuildScene("CameraPlayground")) << Problems();
    EXPECT_EQ(pack.ErrorCount(), 0u) << Problems();
    // Two seconds of frames bring the game to the Playing state, which is asserted before any test
    // moves the player.
    engine.StepFrames(120);
    gm = GameManager::Instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->State, GameState::Playing);
    // The scene brings its own camera, so the fields MakeCamera would fill are set from the live
    // instances.
    follow = CameraFollow::Instance.Get();
    ASSERT_NE(follow, nullptr);
    cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
  }
  std::string Problems() const {
    std::string out;
    for (const auto& p : pack.Problems()) out += p.file + ": " + p.place + ": " + p.message + "\n";
    return out;
  }
  // Passes when each side of the view lies within the limits, give or take 0.001 for rounding.
  void ExpectViewInside(engine::Bounds2 limits) {
    const engine::Bounds2 v = cam->ViewBounds();
    EXPECT_GE(v.min.x, limits.min.x - 1e-3f);
    EXPECT_LE(v.max.x, limits.max.x + 1e-3f);
    EXPECT_GE(v.min.y, limits.min.y - 1e-3f);
    EXPECT_LE(v.max.y, limits.max.y + 1e-3f);
  }
  engine::ContentPack pack;
};

TEST_F(PlaygroundTest, TheViewFollowsTheWalkInsideTheLevel) {
  ASSERT_TRUE(follow->isFollowing);
  EXPECT_EQ(follow->_min, (engine::Vec2{0, 0}));
  EXPECT_EQ(follow->_max, (engine::Vec2{120, 30}));
  // The furthest the player may be from the camera: half the focus area's width plus the
  // look-ahead distance.
  const float reach = follow->lookAheadDstX + follow->focusAreaSize.x / 2;
  float smallest = cam->orthographicSize;
  for (int f = 0; f < 600; ++f) {
    P()->MoveRight();
    engine.StepFrames(1);
    const float px = P()->Owner()->Position().x;
    const float cx = cam->Owner()->Position().x;
    // While the view is held against the left limit the camera cannot follow, so the distance is
    // checked only once it has moved off that limit.
    if (cx > follow->_min.x + cam->HalfWidth() + 1e-3f) {
      EXPECT_LE(std::fabs(cx - px), reach) << "frame " << f;
    }
    ExpectViewInside({follow->_min, follow->_max});
    smallest = std::min(smallest, cam->orthographicSize);
  }
  EXPECT_GT(P()->Owner()->Position().x, 30);
  EXPECT_TRUE(P()->isPlaying);
  EXPECT_LT(smallest, 4);  // the zoom zone on the hill
}

TEST_F(PlaygroundTest, TheRoomEntrySlidesTheLimitsToTheRoom) {
  // Starts a little short of the room, whose left limit is 60, and lets the player and camera
  // settle for 30 frames.
  P()->Owner()->SetPosition({57, 4.1f, 0});
  engine.StepFrames(30);
  // The counter runs on through all four loops, so each cap (300, 600, 900, 1500) is a total since
  // the first walk and not a budget of its own.
  int frames = 0;
  ResetBoundCamera* entry = nullptr;
  for (ResetBoundCamera* r : engine::FindAll<ResetBoundCamera>())
    if (r->Owner()->Name() == "Room Entry") entry = r;
  ASSERT_NE(entry, nullptr);
  while (!entry->isActive && frames++ < 300) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  ASSERT_TRUE(entry->isActive);
  while (entry->isActive && frames++ < 600) engine.StepFrames(1);
  EXPECT_EQ(follow->_min.x, 60);
  EXPECT_EQ(follow->_max.x, 79);
  // The limits have stopped, but the camera gets another second to settle before its view is
  // checked.
  engine.StepFrames(60);
  ExpectViewInside({follow->_min, follow->_max});
  // Walking back out through the entry slides the limits open to the left again.
  while (!entry->isActive && frames++ < 900) {
    P()->MoveLeft();
    engine.StepFrames(1);
  }
  ASSERT_TRUE(entry->isActive);
  EXPECT_EQ(entry->moveDir, MOVEDIR::Right2Left);
  while (entry->isActive && frames++ < 1500) engine.StepFrames(1);
  // Leaving to the left reopens everything back to 0, while the right limit stops at 64, a little
  // inside the room.
  EXPECT_EQ(follow->_min.x, 0);
  EXPECT_EQ(follow->_max.x, 64);
  engine.StepFrames(60);
  ExpectViewInside({follow->_min, follow->_max});
}

TEST_F(PlaygroundTest, WalkingThroughTheRoomOpensTheLevelAheadAgain) {
  P()->Owner()->SetPosition({57, 4.1f, 0});
  engine.StepFrames(30);
  for (int f = 0; f < 720; ++f) {
    P()->MoveRight();
    engine.StepFrames(1);
    // Checked on every frame, so the view must stay inside even while the limits are sliding.
    ExpectViewInside({follow->_min, follow->_max});
    // While the limits are exactly the room's, the player's right edge may pass 79 by no more than
    // 0.2.
    if (follow->_min.x == 60 && follow->_max.x == 79) {
      EXPECT_LE(P()->controller->boxcollider->GetBounds().max.x, 79.2f);
    }
  }
  // The way ahead is open to the level's end at 120, and the left limit has moved up to 75,
  // closing off most of the room.
  EXPECT_EQ(follow->_min.x, 75);
  EXPECT_EQ(follow->_max.x, 120);
  EXPECT_GT(P()->Owner()->Position().x, 85);
  EXPECT_TRUE(P()->isPlaying);
}

}  // namespace
}  // namespace game::testing
