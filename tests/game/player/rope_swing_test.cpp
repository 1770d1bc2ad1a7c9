// Swinging grab points: a rope rocking from a pivot carries the hanging player along its arc
// until a jump lets go.
#include <cmath>

#include "engine/render/line_renderer.h"
#include "game/player/traversal/check_rope_player.h"
#include "game/player/traversal/rope_swing.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;

// A swing pivoting at (0, 7) with a 4-unit rope, rocking 40 degrees either side every 2 s.
// Its point hangs at (0, 3) when straight down, starting there and moving toward +x.
class RopeSwingTest : public World {
 protected:
  void SetUp() override {
    MakePlayScene();
    engine::SceneObject* pivot = engine.CreateObject("Swing");
    pivot->SetPosition({0, 7, 0});
    swing = pivot->AddComponent<RopeSwing>();
    swing->lineRend = pivot->AddComponent<engine::LineRenderer>();
    swing->length = 4;
    swing->maxAngle = 40;
    swing->period = 2;
    point = Zone("Point", {0, 3}, {0.8f, 0.8f}, "Untagged");
    point->AddComponent<CheckRopePlayer>();
    swing->point = point;
    engine.StepFrames(1);
  }

  Vec2 PointAt() const { return point->Position().xy(); }
  Vec2 Feet() const { return P()->Owner()->Position().xy(); }  // the player's origin

  RopeSwing* swing = nullptr;
  engine::SceneObject* point = nullptr;
};

TEST_F(RopeSwingTest, PointFollowsTheArcAndTheRopeStaysTaut) {
  float widest = 0;
  for (int f = 0; f < 150; ++f) {
    engine.StepFrames(1);
    const Vec2 p = PointAt();
    EXPECT_NEAR((p - Vec2{0, 7}).Length(), 4, 1e-3f);
    widest = std::max(widest, std::fabs(swing->angle));
    const engine::LineRenderer* line = swing->lineRend.Get();
    ASSERT_EQ(line->PositionCount(), 2);  // a loaded rope is a straight line
    EXPECT_NEAR(line->GetPosition(0).y, 7, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).x, p.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, p.y, 1e-4f);
  }
  EXPECT_NEAR(widest, 40, 0.5f);
  EXPECT_LE(widest, 40.0f + 1e-3f);
}

TEST_F(RopeSwingTest, HoldsThePlayerAlongTheSwingUntilAJump) {
  P()->CatchRopePoint(point);  // what the point's trigger does when the player touches it
  engine.StepFrames(1);
  ASSERT_TRUE(P()->isGrabRopePoint);
  EXPECT_TRUE(swing->isHeld);

  // Carried: the player keeps its place under the point wherever the swing goes, with no
  // velocity of its own, and "ropeSwing" follows the way the point moves.
  const Vec2 offset = Feet() - PointAt();
  bool sawForward = false, sawBackward = false;
  for (int f = 0; f < 150; ++f) {
    engine.StepFrames(1);
    ASSERT_TRUE(P()->isGrabRopePoint) << "frame " << f;
    EXPECT_NEAR((Feet() - PointAt() - offset).Length(), 0, 1e-3f);
    EXPECT_EQ(P()->velocity.x, 0);
    EXPECT_EQ(P()->velocity.y, 0);
    sawForward = sawForward || P()->ropeSwing > 1;
    sawBackward = sawBackward || P()->ropeSwing < -1;
  }
  EXPECT_TRUE(sawForward);
  EXPECT_TRUE(sawBackward);

  // A jump lets go: the point swings on without the player, who falls back to the floor.
  P()->Jump();
  EXPECT_FALSE(P()->isGrabRopePoint);
  EXPECT_EQ(P()->ropeSwing, 0);
  engine.StepFrames(2);
  EXPECT_FALSE(swing->isHeld);
  const Vec2 left = Feet();
  engine.StepFrames(12);
  EXPECT_GT((Feet() - PointAt() - offset).Length(), 0.05f);
  for (int f = 0; f < 180 && !P()->isGrounded(); ++f) engine.StepFrames(1);
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_LT(Feet().y, left.y);
}

TEST_F(RopeSwingTest, GameOverHoldsTheSwingStillUntilTheRespawn) {
  engine.StepFrames(20);
  swing->IGameOver();
  const Vec2 held = PointAt();
  engine.StepFrames(30);
  EXPECT_NEAR((PointAt() - held).Length(), 0, 1e-5f);
  swing->IOnRespawn();
  engine.StepFrames(5);
  EXPECT_GT((PointAt() - held).Length(), 0.01f);
}

// Before play starts (the start panel, a loading screen) a swing waits: every player meets it
// at the same point of its swing however long the menu stayed open.
class WaitingSwingTest : public World {
 protected:
  void SetUp() override { MakePlayScene(false); }
};

TEST_F(WaitingSwingTest, WaitsUntilPlayStarts) {
  engine::SceneObject* pivot = engine.CreateObject("Swing");
  pivot->SetPosition({0, 7, 0});
  auto* swing = pivot->AddComponent<RopeSwing>();
  swing->period = 2;
  engine.StepFrames(60);
  EXPECT_EQ(swing->clock, 0);
  EXPECT_EQ(swing->angle, 0);
  gm->StartGame();
  engine.StepFrames(30);
  EXPECT_NEAR(swing->clock, 0.5f, 0.05f);
  EXPECT_GT(std::fabs(swing->angle), 1);
}

TEST(RopeSwingAngle, SwingsBetweenItsLimitsAndNeverMovesWithoutThem) {
  RopeSwing s;
  s.maxAngle = 30;
  s.period = 4;
  struct Case {
    float seconds, phase, angle;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 30}, Case{2, 0, 0}, Case{3, 0, -30},
                        Case{0, 1, 30}, Case{4, 0, 0}}) {
    s.phase = c.phase;
    EXPECT_NEAR(s.AngleAt(c.seconds), c.angle, 1e-3f) << c.seconds << " s, phase " << c.phase;
  }
  s.period = 0;  // no period: hangs straight (no division by zero)
  EXPECT_EQ(s.AngleAt(1), 0);
  s.period = 4;
  s.maxAngle = 0;
  EXPECT_EQ(s.AngleAt(1), 0);
}

}  // namespace
}  // namespace game::testing
