#include <cmath>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "game/player/traversal/rope_grab_foward.h"
#include "game/player/traversal/rope_grab_foward_player.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;

// A play scene whose player carries the grappling rope, facing right at x = 0.
class GrapplingRopeTest : public World {
 protected:
  void SetUp() override {
    MakePlayScene();
    grab = P()->Owner()->AddComponent<RopeGrabFowardPlayer>();
    engine::SceneObject* rope = engine.CreateObject("Rope");
    grab->lineRen = rope->AddComponent<engine::LineRenderer>();
    engine::SceneObject* aim = engine.CreateObject("Aim");
    grab->lineRenDetect = aim->AddComponent<engine::LineRenderer>();
    engine.StepFrames(1);
  }

  RopeGrabFoward* HookPoint(Vec2 at) {
    engine::SceneObject* o = engine.CreateObject("HookPoint");
    o->SetPosition({at.x, at.y, 0});
    auto* h = o->AddComponent<RopeGrabFoward>();
    // A radius of 6 covers the points used here. One at (-3, 3) is under 4 units from a player
    // standing at x = 0, so distance never rules it out.
    h->radius = 6;
    h->playerLayer = engine::LayerMask::Bit(kPlayerLayer);
    return h;
  }

  // Steps until the running grab ends (at most `frames`).
  void RunGrab(int frames = 120) {
    // The frame limit keeps a grab that never ends from hanging the test; the caller's check of
    // isWorking then fails instead.
    for (int f = 0; f < frames && grab->isWorking; ++f) engine.StepFrames(1);
  }

  Vec2 Pos() const { return P()->Owner()->Position().xy(); }

  RopeGrabFowardPlayer* grab = nullptr;
};

TEST_F(GrapplingRopeTest, PointBehindIsNeverChosenUntilThePlayerTurnsToIt) {
  RopeGrabFoward* behind = HookPoint({-3, 3});
  engine.StepFrames(2);
  EXPECT_EQ(grab->currentRopeInRange.Get(), nullptr);
  EXPECT_FALSE(grab->isAvailable());
  EXPECT_FALSE(grab->lineRenDetect->Component::Enabled());
  P()->Flip();
  engine.StepFrames(2);
  EXPECT_EQ(grab->currentRopeInRange.Get(), behind);
  EXPECT_TRUE(grab->lineRenDetect->Component::Enabled());
  P()->Flip();  // turned away again: withdrawn
  engine.StepFrames(2);
  EXPECT_EQ(grab->currentRopeInRange.Get(), nullptr);
}

TEST_F(GrapplingRopeTest, NearerOfTwoPointsAheadIsChosen) {
  HookPoint({4, 3});
  // Made after the farther point, so picking simply the first one created would fail.
  RopeGrabFoward* nearer = HookPoint({2, 3});
  engine.StepFrames(2);
  EXPECT_EQ(grab->currentRopeInRange.Get(), nearer);
}

TEST_F(GrapplingRopeTest, JumpThrowsTheHookAndPullsThePlayerToThePoint) {
  RopeGrabFoward* point = HookPoint({3, 3});
  engine.StepFrames(2);
  ASSERT_TRUE(grab->isAvailable());
  P()->Jump();
  ASSERT_TRUE(grab->isWorking);
  EXPECT_TRUE(P()->isRoping);
  EXPECT_FALSE(P()->isPlaying);
  engine.StepFrames(1);
  EXPECT_TRUE(grab->lineRen->Component::Enabled());
  float closest = 1e9f;
  for (int f = 0; f < 120 && grab->isWorking; ++f) {
    engine.StepFrames(1);
    // The smallest distance is tracked on every frame because the player is pushed on after the
    // pull, so the final position would not show that the point was reached.
    closest = std::min(closest, (Pos() - Vec2{3, 3}).Length());
  }
  EXPECT_FALSE(grab->isWorking);
  EXPECT_LT(closest, 0.3f);
  EXPECT_TRUE(P()->isPlaying);
  EXPECT_FALSE(P()->isRoping);
  EXPECT_FALSE(grab->lineRen->Component::Enabled());
  EXPECT_TRUE(point->isUsed);
  EXPECT_GT(P()->velocity.x, 0);  // pushed on along the rope

  // The same point rests for a second before it is offered again.
  engine.StepFrames(30);
  EXPECT_EQ(grab->currentRopeInRange.Get(), nullptr);
  // 30 + 40 frames at 1/60 s make about 1.17 s, just past the one second rest.
  engine.StepFrames(40);
  EXPECT_FALSE(point->isUsed);
}

TEST_F(GrapplingRopeTest, PullStopsAtAWallInsteadOfGoingThroughIt) {
  // The wall spans x 1.8 to 2.2 and y 0 to 3, between the player and the point at x = 4.
  Box("Wall", {2, 1.5f}, {0.4f, 3});
  HookPoint({4, 0.7f});
  engine.StepFrames(2);
  ASSERT_TRUE(grab->isAvailable());
  P()->Jump();
  RunGrab();
  EXPECT_FALSE(grab->isWorking);
  EXPECT_TRUE(P()->isPlaying);
  engine.StepFrames(30);
  EXPECT_LT(Pos().x, 1.8f - 0.4f + 0.01f);  // the box's right side stays left of the wall
}

// How far the drawn rope's middle hangs below the straight line between its ends.
float Sag(const engine::LineRenderer& line) {
  const int n = line.PositionCount();
  if (n < 3) return 0;
  const engine::Vec3 a = line.GetPosition(0), b = line.GetPosition(n - 1);
  float most = 0;
  for (int i = 1; i + 1 < n; ++i) {
    const float t = static_cast<float>(i) / (n - 1);
    const engine::Vec3 p = line.GetPosition(i);
    most = std::max(most, a.y + (b.y - a.y) * t - p.y);
  }
  return most;
}

TEST_F(GrapplingRopeTest, RopeSagsOnlyWhileSlackInFlightAndIsStraightWhilePulling) {
  HookPoint({5, 3});
  engine.StepFrames(2);
  ASSERT_TRUE(grab->isAvailable());
  const Vec2 start = Pos();
  P()->Jump();
  float mostInFlight = 0, lastInFlight = 0;
  int pullFrames = 0;
  for (int f = 0; f < 120; ++f) {
    engine.StepFrames(1);
    if (!grab->isWorking) break;
    const float sag = Sag(*grab->lineRen);
    // The player stays put while the hook flies; once hooked it is pulled along the rope.
    if ((Pos() - start).Length() < 1e-4f) {
      mostInFlight = std::max(mostInFlight, sag);
      lastInFlight = sag;
    } else {
      ++pullFrames;
      EXPECT_NEAR(sag, 0, 1e-4f) << "frame " << f;
    }
  }
  EXPECT_GT(pullFrames, 3);
  EXPECT_GT(mostInFlight, 0.1f);          // a rope still paying out hangs in a curve...
  EXPECT_LT(lastInFlight, mostInFlight);  // ...that straightens as it reaches the point
}

TEST_F(GrapplingRopeTest, GrabWithNoPointLogsAndDoesNothing) {
  engine::LogCapture log;
  // Called directly, since a jump with no point on offer never gets as far as the grab.
  grab->GrabRopeAction();
  EXPECT_TRUE(log.Has("currentRopeInRange NULL"));
  EXPECT_FALSE(grab->isWorking);
  const float y0 = Pos().y;
  P()->Jump();  // an ordinary jump
  EXPECT_GT(P()->velocity.y, 0);
  engine.StepFrames(5);
  EXPECT_GT(Pos().y, y0);
}

}  // namespace
}  // namespace game::testing
