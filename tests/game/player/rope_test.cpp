/*
 * Exercises two ways of hanging from a rope: a zip line that carries the player along, and a fixed
 * grab point that holds it in place. A zip-line ride starts from the rope button or the jump
 * control, parents the player to the hang point under the moving handle, and ends at the target or
 * on a jump. Each fixture builds the play scene first, then its rope objects, and steps the engine
 * so the components have run before a test looks at them.
 */
#include <cmath>

#include "engine/core/log.h"
#include "game/player/traversal/check_rope_player.h"
#include "game/player/traversal/rope_catcher.h"
#include "game/player/traversal/rope_ui.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// `at` is a world position: it is set before parenting, and the parenting keeps it. A child's
// coordinates therefore read the same as its parent's, as with Hang at y = 4 under Handle at y =
// 5.
engine::SceneObject* Point(engine::Engine& e, const char* name, Vec3 at,
                           engine::SceneObject* parent = nullptr) {
  engine::SceneObject* o = e.CreateObject(name);
  o->SetPosition(at);
  if (parent) o->SetParent(parent, true);
  return o;
}

// A zip line from (0, 5) to (10, 5) whose handle hangs the player 1 unit below it, and the
// rope button, in a play scene with the player standing under the start.
class ZipLineTest : public World {
 protected:
  void SetUp() override {
    MakePlayScene();
    engine::SceneObject* ui = engine.CreateObject("RopeUI");
    button = Point(engine, "RopeButton", {}, ui);
    rope = engine.CreateObject("ZipLine")->AddComponent<RopeCatcher>();
    // Placed before the points below become its children; moving it afterwards would carry them
    // along.
    rope->Owner()->SetPosition({0, 5, 0});
    // The standing player's origin is at y = 0.7, so the handle at y = 5 is 4.3 units away and
    // within reach from the start.
    rope->radius = 5;
    rope->playerLayer = engine::LayerMask::Bit(kPlayerLayer);
    rope->dot = Point(engine, "Handle", {0, 5, 0}, rope->Owner());
    rope->end = Point(engine, "Hang", {0, 4, 0}, rope->dot.Get());
    rope->beginPos = Point(engine, "Begin", {0, 5, 0}, rope->Owner());
    rope->targetPoint = Point(engine, "Target", {10, 5, 0}, rope->Owner());
    rope->lineRend = rope->Owner()->AddComponent<engine::LineRenderer>();
    ropeUI = ui->AddComponent<RopeUI>();
    ropeUI->button = button;
    engine.StepFrames(2);
  }

  float X() const { return P()->Owner()->Position().x; }
  float HandleX() const { return rope->dot->Position().x; }

  RopeCatcher* rope = nullptr;
  RopeUI* ropeUI = nullptr;
  engine::SceneObject* button = nullptr;
};

TEST_F(ZipLineTest, ButtonIsShownExactlyWhileARopeIsInReach) {
  EXPECT_TRUE(rope->isInZone);
  EXPECT_EQ(ropeUI->CurrentRope.Get(), rope);
  EXPECT_TRUE(button->ActiveSelf());
  P()->Owner()->SetPosition({30, 0.7f, 0});
  engine.StepFrames(2);
  EXPECT_FALSE(rope->isInZone);
  EXPECT_FALSE(ropeUI->HasCurrentRope());
  EXPECT_FALSE(button->ActiveSelf());
  engine::LogCapture log;
  ropeUI->Click();
  EXPECT_TRUE(log.Has("No ROPE"));
  EXPECT_FALSE(P()->isHaningRope);
}

TEST_F(ZipLineTest, RideCarriesThePlayerToTheEndAtItsSpeedAndLetsGo) {
  ASSERT_EQ(rope->lineRend->PositionCount(), 2);
  EXPECT_FLOAT_EQ(rope->lineRend->GetPosition(1).x, 10);
  ropeUI->Click();
  ASSERT_TRUE(rope->isWorking);
  EXPECT_TRUE(P()->isHaningRope);
  EXPECT_EQ(P()->Owner()->Parent(), rope->end.Get());
  engine.StepFrames(30);  // half a second at 10 units/s
  EXPECT_NEAR(HandleX(), 5, 0.2f);
  EXPECT_NEAR(X(), HandleX(), 1e-4f);
  // The player's origin sits on the hang point, 1 unit under the line at y = 5.
  EXPECT_NEAR(P()->Owner()->Position().y, 4, 1e-4f);
  // With the 30 frames before, that makes 70 frames or about 1.17 s, more than the 1 s that 10
  // units take at 10 units/s.
  engine.StepFrames(40);
  EXPECT_TRUE(rope->isFinishTheDestination);
  EXPECT_FALSE(rope->isWorking);
  EXPECT_FALSE(P()->isHaningRope);
  EXPECT_EQ(P()->Owner()->Parent(), nullptr);
  EXPECT_NEAR(HandleX(), 10, 0.02f);
  engine.StepFrames(90);
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_NEAR(X(), 10, 0.05f);

  // Used to its end: not caught again until the player respawns.
  ASSERT_TRUE(ropeUI->HasCurrentRope());
  // The player has landed below the handle's new place at x = 10, again about 4.3 units away, so
  // the rope is still the current one and distance is not what refuses this catch.
  ropeUI->Click();
  EXPECT_FALSE(rope->isWorking);
  rope->IOnRespawn();
  EXPECT_FALSE(rope->isFinishTheDestination);
  EXPECT_NEAR(HandleX(), 0, 1e-4f);
  EXPECT_EQ(rope->targetPercent, 0);
}

TEST_F(ZipLineTest, JumpLeavesTheRideAndGameOverStopsIt) {
  ropeUI->Click();
  engine.StepFrames(10);
  P()->Jump();
  EXPECT_FALSE(P()->isHaningRope);
  EXPECT_FALSE(rope->isWorking);
  EXPECT_EQ(P()->Owner()->Parent(), nullptr);
  const float handle = HandleX();
  engine.StepFrames(10);
  // Once let go in mid-ride, the handle stays where it was instead of running on to the target.
  EXPECT_FLOAT_EQ(HandleX(), handle);
  EXPECT_FALSE(rope->isFinishTheDestination);

  rope->IGameOver();
  EXPECT_FALSE(rope->isWorking);
}

class GrabPointTest : public World {
 protected:
  void SetUp() override {
    MakePlayScene();
    point = Zone("GrabPoint", {0, 2.6f}, {0.6f, 0.6f}, "Untagged");
    point->AddComponent<CheckRopePlayer>();
    engine.StepFrames(1);
  }
  engine::SceneObject* point = nullptr;
};

TEST_F(GrabPointTest, HoldsThePlayerUntilAJumpAndRefusesACatchForAWhileAfter) {
  P()->Jump();
  // The frame limit turns a missed catch into a failed assertion below instead of an endless loop.
  for (int f = 0; f < 40 && !P()->isGrabRopePoint; ++f) engine.StepFrames(1);
  ASSERT_TRUE(P()->isGrabRopePoint);
  EXPECT_EQ(P()->ropePoint.Get(), point);
  engine.StepFrames(60);
  EXPECT_TRUE(P()->isGrabRopePoint);
  EXPECT_NEAR(P()->Owner()->Position().y, 2.6f, 1e-4f);  // no hand: the origin hangs there
  EXPECT_EQ(P()->velocity.y, 0);

  P()->Jump();
  EXPECT_FALSE(P()->isGrabRopePoint);
  P()->CatchRopePoint(point);
  EXPECT_FALSE(P()->isGrabRopePoint);  // within 0.3 s of letting go
  // 20 frames are about 0.33 s, just past the 0.3 s refusal.
  engine.StepFrames(20);
  P()->CatchRopePoint(point);
  EXPECT_TRUE(P()->isGrabRopePoint);
}

TEST_F(GrabPointTest, TheHandMeetsThePoint) {
  engine::SceneObject* hand =
      Point(engine, "Hand", P()->Owner()->Position() + Vec3{0.2f, 0.5f, 0}, P()->Owner());
  P()->GrabRopePoint = hand;
  // Called directly, since the player is still standing on the floor, out of touch with the point.
  P()->CatchRopePoint(point);
  engine.StepFrames(3);
  // The hand is 0.2 right of and 0.5 above the origin, so the body has to hang near (-0.2, 2.1)
  // for the hand to be at (0, 2.6).
  EXPECT_NEAR(hand->Position().x, 0, 1e-4f);
  EXPECT_NEAR(hand->Position().y, 2.6f, 1e-4f);
}

}  // namespace
}  // namespace game::testing

#include "game/input/controller_input.h"

namespace game::testing {
namespace {

// The controls: with a zip line in reach the jump control catches it instead of jumping, and
// jumps again once the player rides it (which leaves the rope).
TEST_F(ZipLineTest, JumpControlCatchesTheRopeInReachAndJumpsOffIt) {
  auto* controls = engine.CreateObject("Controls")->AddComponent<ControllerInput>();
  engine.StepFrames(2);
  controls->Jump();
  EXPECT_TRUE(P()->isHaningRope);
  EXPECT_TRUE(rope->isWorking);
  // Five frames move the handle less than 1 unit, so the second press comes in mid-ride, well
  // before the target would release the player.
  engine.StepFrames(5);
  controls->Jump();
  EXPECT_FALSE(P()->isHaningRope);
  EXPECT_FALSE(rope->isWorking);
}

}  // namespace
}  // namespace game::testing
