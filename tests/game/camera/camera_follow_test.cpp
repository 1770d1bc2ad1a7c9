/*
 * Checks how the camera trails the player: a focus area that moves when the character's box pushes
 * one of its sides, a look-ahead in the walking direction, limits that keep the view in the level,
 * and a zoom while idle. Tests make the play scene first and then a camera, mostly through
 * MakeCamera with a callback for its settings. They walk or place the character for a number of
 * frames and compare the camera with worked-out values. A second is 60 frames.
 */
#include <cmath>
#include <optional>

#include "camera_world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class CameraFollowTest : public CameraWorld {
 protected:
  // A wide level (x -100..100, y -5..20) and a camera with a focus area of 4 × 3 and a
  // look-ahead of 2 units.
  void Start() {
    MakePlayScene();
    MakeCamera(MakeBounds({-100, -5}, {100, 20}), [](CameraFollow& f) {
      f.focusAreaSize = {4, 3};
      f.lookAheadDstX = 2;
      f.lookSmoothTimeX = 0.5f;
      f.verticalSmoothTime = 0.2f;
    });
  }
};

TEST_F(CameraFollowTest, StaysStillWhileTheCharacterWalksInsideTheFocusArea) {
  Start();
  ASSERT_TRUE(follow->isFollowing);
  const float x0 = CamPos().x;
  EXPECT_NEAR(x0, P()->Owner()->Position().x, 1e-4f);
  // 20 frames cover under a unit; the box has 1.6 units of room on each side.
  Walk(1, 20);
  EXPECT_GT(P()->Owner()->Position().x, 0.5f);
  // Compared exactly, because inside the focus area the camera must not move at all, not even by a
  // smoothing remainder.
  EXPECT_EQ(CamPos().x, x0);
  EXPECT_EQ(follow->currentLookAheadX, 0);
  // These further frames use up the 1.6 units of room, so the box pushes the side and both the
  // view and the look-ahead start to move.
  Walk(1, 30);
  EXPECT_GT(CamPos().x, x0);
  EXPECT_GT(follow->currentLookAheadX, 0);
}

class WalkDirectionTest : public CameraFollowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WalkDirectionTest, LooksAheadInTheWalkingDirection) {
  const int dir = GetParam();
  Start();
  // Three seconds are six times the look-ahead's smoothing time of 0.5 s, enough to settle within
  // 0.1 of the full 2 units.
  Walk(dir, 180);
  EXPECT_EQ(follow->targetLookAheadX, 2.0f * dir);
  EXPECT_NEAR(follow->currentLookAheadX, 2.0f * dir, 0.1f);
  EXPECT_NEAR(CamPos().x, follow->focusArea.centre.x + follow->currentLookAheadX, 1e-4f);
  // The box presses the trailing side of the focus area (1.6 units behind its centre), and the
  // view leads that centre by the look-ahead: the character is 0.4 units behind the middle.
  EXPECT_NEAR((CamPos().x - P()->Owner()->Position().x) * dir, 0.4f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(RightAndLeft, WalkDirectionTest, ::testing::Values(1, -1));

// Stopping (0) or turning (-1) while the box pushes the focus area's side: the box drifts on
// without steering in its direction, so the look-ahead target moves a quarter of the way to the
// full look-ahead once and then holds.
class StopOrTurnTest : public CameraFollowTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopOrTurnTest, EndsTheLookAheadAQuarterFurther) {
  const int then = GetParam();
  Start();
  // Long enough to start the look-ahead but short of its full 2 units, so that the quarter step
  // tested below is large enough to see.
  Walk(1, 45);
  ASSERT_FALSE(follow->lookAheadStopped);
  ASSERT_LT(follow->currentLookAheadX, 1.5f);
  std::optional<float> expected;
  // Runs frame by frame because the stop target depends on the look-ahead just before the frame
  // that stops it. From 1.2, for example, it is 1.2 + (2 - 1.2) / 4 = 1.4.
  for (int i = 0; i < 30 && !expected; ++i) {
    const float before = follow->currentLookAheadX;
    Walk(then, 1);
    if (follow->lookAheadStopped) expected = before + (2 - before) / 4;
  }
  ASSERT_TRUE(expected) << "the look-ahead never stopped";
  EXPECT_NEAR(follow->targetLookAheadX, *expected, 1e-5f);
  Walk(then, 4);
  if (then == 0) {
    // Checked again four frames later: a quarter step taken on every frame would have moved the
    // target on.
    EXPECT_NEAR(follow->targetLookAheadX, *expected, 1e-5f);
    Walk(0, 120);
    const float settled = CamPos().x;
    Walk(0, 60);
    EXPECT_EQ(CamPos().x, settled);
    EXPECT_NEAR(CamPos().x - follow->focusArea.centre.x, *expected, 1e-3f);
  } else {
    // Once the box pushes the left side while steering left, the look-ahead flips.
    Walk(-1, 120);
    EXPECT_EQ(follow->targetLookAheadX, -2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(StopsAndTurns, StopOrTurnTest, ::testing::Values(0, -1));

class CameraClampTest : public CameraWorld {
 protected:
  // A frozen character placed by hand, and a camera with no smoothing over a level of `min`..`max`.
  void Start(Vec2 min, Vec2 max) {
    MakePlayScene();
    // Freezing keeps the character where PlaceCharacter puts it while the frames run.
    P()->Forzen(true);
    MakeCamera(MakeBounds(min, max), [](CameraFollow& f) { f.focusAreaSize = {2, 3}; });
  }
  void PlaceCharacter(Vec2 centre) {
    P()->Owner()->SetPosition({centre.x, centre.y, 0});
    engine.StepFrames(3);
  }
};

TEST_F(CameraClampTest, TheViewNeverLeavesTheLevel) {
  struct Case {
    const char* what;
    Vec2 at;
    // An empty value means that no limit applies on that axis: x is then compared loosely with the
    // character's, and y is checked only through the view's edges.
    std::optional<float> x, y;  // the clamped coordinates
  } cases[] = {
      {"left edge", {0.5f, 10}, kHalfWidth, std::nullopt},
      {"right edge", {39.5f, 10}, 40 - kHalfWidth, std::nullopt},
      {"bottom edge", {20, 0.7f}, std::nullopt, 5.0f},
      {"top edge", {20, 19.3f}, std::nullopt, 15.0f},
      {"bottom-left corner", {0.5f, 0.7f}, kHalfWidth, 5.0f},
      {"top-right corner", {39.5f, 19.3f}, 40 - kHalfWidth, 15.0f},
      {"outside on the left", {-10, 10}, kHalfWidth, std::nullopt},
      {"far below", {30, -40}, std::nullopt, 5.0f},
      {"middle", {20, 10}, std::nullopt, std::nullopt},
  };
  // The view is 10 units high, so in this 20-unit level its centre stays between 5 and 15. Across,
  // it is about 17.8 wide, which keeps x between about 8.9 and 31.1.
  Start({0, 0}, {40, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceCharacter(c.at);
    const Vec3 p = CamPos();
    if (c.x) {
      EXPECT_NEAR(p.x, *c.x, 1e-4f);
    } else {
      // The character may stand off-centre by half the focus width less half its box, 1 - 0.4 =
      // 0.6, plus a small margin.
      EXPECT_NEAR(p.x, c.at.x, 0.61f);
    }
    if (c.y) {
      EXPECT_NEAR(p.y, *c.y, 1e-4f);
    }
    const engine::Bounds2 view = cam->ViewBounds();
    EXPECT_GE(view.min.x, -1e-4f);
    EXPECT_LE(view.max.x, 40 + 1e-4f);
    EXPECT_GE(view.min.y, -1e-4f);
    EXPECT_LE(view.max.y, 20 + 1e-4f);
    EXPECT_EQ(p.z, -10);
  }
}

// Ten units are narrower than the view (about 17.8): the lower limit is tested first.
TEST_F(CameraClampTest, ALevelNarrowerThanTheViewKeepsItsLeftEdgeInView) {
  Start({0, 0}, {10, 20});
  for (float x : {1.0f, 5.0f, 9.0f, 30.0f}) {
    SCOPED_TRACE(x);
    PlaceCharacter({x, 10});
    // The lower limit is about 8.9 and the upper about 10 - 8.9 = 1.1, so they cross. Each
    // position, even 30 outside the level, has to end at the lower one.
    EXPECT_NEAR(CamPos().x, kHalfWidth, 1e-4f);
    EXPECT_NEAR(cam->ViewBounds().min.x, 0, 1e-4f);
  }
}

TEST_F(CameraClampTest, WithoutFollowXTheCameraKeepsItsXEvenOutsideTheLimits) {
  MakePlayScene();
  MakeCamera(MakeBounds({0, -5}, {100, 20}), [](CameraFollow& f) {
    f.followX = false;
    // At -3 the camera starts well outside the left limit of about 8.9, so a clamp applied despite
    // followX being off would show.
    f.Owner()->SetPosition({-3, 4, -10});
  });
  Walk(1, 120);
  EXPECT_GT(P()->Owner()->Position().x, 3);
  EXPECT_EQ(CamPos().x, -3);
}

TEST_F(CameraClampTest, WithoutFollowYTheCameraHoldsItsStartingHeight) {
  MakePlayScene();
  MakeCamera(MakeBounds({-100, -5}, {100, 20}), [](CameraFollow& f) {
    f.followY = false;
    // The low focus area makes the jump push its top side, which would lift the camera if followY
    // were on.
    f.focusAreaSize = {2, 1.5f};
    f.Owner()->SetPosition({0, 8, -10});
  });
  P()->Jump();
  float highest = 0;
  for (int i = 0; i < 40; ++i) {
    Walk(0, 1);
    highest = std::max(highest, P()->Owner()->Position().y);
    EXPECT_NEAR(CamPos().y, 8, 1e-4f);
  }
  // Shows that the jump really rose past the 1.5-unit focus height; without this, a jump too small
  // to matter would pass the test as well.
  EXPECT_GT(highest, 2.5f);
}

TEST_F(CameraFollowTest, WithoutBoundsTheCameraNeverMoves) {
  engine::LogCapture log;
  MakePlayScene();
  // Built by hand, without MakeBounds, so that the camera finds no level limits on its first
  // frame.
  engine::SceneObject* o = engine.CreateObject("Main Camera");
  o->SetPosition({4, 3, -10});
  cam = o->AddComponent<engine::Camera>();
  follow = o->AddComponent<CameraFollow>();
  engine.StepFrames(1);
  EXPECT_TRUE(log.Has("Add the Bounds object (BoxCollider2D) to limit the camera"));
  EXPECT_EQ(CameraFollow::Instance.Get(), follow);
  EXPECT_FALSE(follow->isFollowing);
  Walk(1, 120);
  EXPECT_EQ(CamPos(), (Vec3{4, 3, -10}));
}

TEST_F(CameraFollowTest, TheCharacterStopsAtTheRightLimitWithTheViewFlushAgainstIt) {
  MakePlayScene();
  MakeCamera(MakeBounds({-100, -5}, {12, 20}), [](CameraFollow& f) {
    f.focusAreaSize = {2, 3};
    f.lookAheadDstX = 2;
  });
  Walk(1, 360);
  const float right = PlayerBox().max.x;
  EXPECT_GT(right, 11.5f);
  // The box may pass the limit by the skin width and two frames of walking at 3 units a second, 2
  // × 3 / 60 = 0.1.
  EXPECT_LE(right, 12 + Controller2D::skinWidth + 2 * 3 * kDt + 1e-3f);
  EXPECT_NEAR(cam->ViewBounds().max.x, 12, 1e-4f);
  const float x = P()->Owner()->Position().x;
  // Another second of pushing must not move the character at all, so it neither creeps nor jitters
  // at the limit.
  Walk(1, 60);
  EXPECT_EQ(P()->Owner()->Position().x, x);
}

TEST_F(CameraFollowTest, FallingBelowTheLowerLimitKillsWhileTheViewStaysInTheLevel) {
  MakePlayScene();
  MakeCamera(MakeBounds({-100, -3}, {200, 20}), [](CameraFollow& f) {
    f.focusAreaSize = {2, 3};
    f.verticalSmoothTime = 0.1f;
  });
  // Kept because P() gives a different character after the respawn.
  game::Player* first = P();
  first->Owner()->SetPosition({110, 1, 0});  // past the floor's end at x = 100
  int frames = 0;
  // The frame cap ends the loop when the character is never killed; the assertion after it then
  // reports the failure.
  while (gm->State != GameState::GameOver && frames < 180) {
    engine.StepFrames(1);
    ++frames;
    // The level's bottom at -3 plus half the view height, 5, puts the lowest allowed centre at 2.
    EXPECT_GE(CamPos().y, 2 - 1e-4f);
  }
  ASSERT_EQ(gm->State, GameState::GameOver);
  // The kill waits until even the top of the box is down near the limit of -3, with one unit of
  // slack.
  EXPECT_LT(first->controller->raycastOrigins.topRight.y, -3 + 1);
  // The respawned character is followed again.
  engine.StepFrames(100);
  ASSERT_NE(P(), first);
  ASSERT_EQ(gm->State, GameState::Playing);
  Walk(1, 200);
  EXPECT_EQ(follow->target.Get(), P());
  EXPECT_NEAR(CamPos().x, follow->focusArea.centre.x, 1e-4f);
  EXPECT_NEAR(follow->focusArea.centre.x, P()->Owner()->Position().x, 0.61f);
}

class IdleZoomTest : public CameraWorld {
 protected:
  void Start() {
    MakePlayScene();
    MakeCamera(MakeBounds({-100, -5}, {100, 20}), [](CameraFollow& f) {
      f.allowZoomInZoomOut = true;
      f.focusAreaSize = {2, 3};
    });
  }
};

TEST_F(IdleZoomTest, ZoomsInAfterTheDelayAndBackOnAnyInput) {
  const int kKey = engine::input::KeyCodeByName("C");
  struct Case {
    const char* what;
    bool key;
  } cases[] = {{"a key held", true}, {"the player steering", false}};
  Start();
  EXPECT_EQ(follow->maxSize, 5);
  EXPECT_EQ(follow->minSize, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view must still be at full size after 2.9 s and fully zoomed in 36 frames later, at 3.5
    // s, so both the delay and the zoom are pinned to that gap.
    engine.StepFrames(174);  // 2.9 s idle
    EXPECT_GE(cam->orthographicSize, 4.99f);
    engine.StepFrames(36);
    EXPECT_NEAR(cam->orthographicSize, 4, 0.01f);
    if (c.key)
      engine::input::KeyEvent(kKey, true);
    else
      P()->MoveRight();
    engine.StepFrames(30);
    // The idle count stays at 0 for as long as the input is held, not just on the frame where it
    // began.
    EXPECT_EQ(follow->timeCounting, 0);
    EXPECT_NEAR(cam->orthographicSize, 5, 0.01f);
    if (c.key)
      engine::input::KeyEvent(kKey, false);
    else
      P()->StopMove();
    // Lets the release take effect before the next case starts its own idle wait.
    engine.StepFrames(1);
  }
}

TEST_F(IdleZoomTest, OnlyPlayTimeCountsAsIdle) {
  Start();
  gm->State = GameState::Pause;
  const float counted = follow->timeCounting;
  // Five seconds are well past the idle delay, so a count that ran on during the pause would have
  // zoomed in.
  engine.StepFrames(300);
  EXPECT_EQ(follow->timeCounting, counted);
  EXPECT_EQ(cam->orthographicSize, 5);
}

TEST_F(IdleZoomTest, ARequestedZoomWinsOverTheIdleZoom) {
  Start();
  follow->ZoomIn(3);
  // Ten idle seconds would bring the idle zoom to size 4; the requested 3 has to hold against it.
  engine.StepFrames(600);
  EXPECT_NEAR(cam->orthographicSize, 3, 0.01f);
  follow->ZoomOut();
  // Dropping the request does not count as input, so the size goes from 3 to the idle 4 rather
  // than the full 5.
  engine.StepFrames(60);
  EXPECT_NEAR(cam->orthographicSize, 4, 0.01f);  // still idle
}

}  // namespace
}  // namespace game::testing
