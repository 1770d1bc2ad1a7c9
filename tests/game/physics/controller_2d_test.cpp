/*
 * Checks how a box moved by Controller2D meets walls, floors, one-way platforms and slopes. Tests
 * place colliders, call Move() with a displacement for one frame, either directly or through
 * Walk(), which adds gravity, and then read the collisions record and the box's position. That
 * record describes the latest Move(), so it is read before the next one. Engine frames stepped in
 * between let timers and removals run. SlopeTest reuses the fixture with a ramp already built.
 */
#include <cmath>

#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The fall speed lives in the fixture, so it carries over from one Walk() call to the next, and
// from one box to another unless a test clears it.
class Controller2DTest : public World {
 protected:
  // Moves like a character under gravity: the vertical speed grows each frame and is cleared
  // when the box touches a floor or a ceiling. `vx` in units per frame.
  void Walk(Controller2D* c, float vx, int frames, Vec2 input = {0, 0}) {
    for (int i = 0; i < frames; ++i) {
      // Multiplied by the frame time twice, because vy_ is a distance per frame and not a speed:
      // it grows by about 0.0104 units each frame.
      vy_ += -37.5f * kDt * kDt;
      c->Move(Vec3{vx, vy_, 0}, input);
      // Without this the speed would keep growing while the box stands, to about 0.6 units a frame
      // after one second, and the next drop would start with it.
      if (c->collisions.below || c->collisions.above) vy_ = 0;
      engine.StepFrames(1);
    }
  }
  static float Bottom(Controller2D* c) { return c->boxcollider->GetBounds().min.y; }
  static float Right(Controller2D* c) { return c->boxcollider->GetBounds().max.x; }
  float vy_ = 0;
};

// Standing still, the rays reach 0.075 in the facing direction: inset origin 0.015 inside the
// box, so a wall up to 0.06 away from the box edge is sensed.
TEST_F(Controller2DTest, StandingStillSensesAWallOnlyWithinTheShortReachOfTheFacingSide) {
  struct Case {
    float gap;
    int faceDir;
    bool sensed;
  } cases[] = {{0.05f, 1, true}, {0.07f, 1, false}, {0.05f, -1, true}, {0.07f, -1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "gap " << k.gap << " face " << k.faceDir);
    engine::SceneObject* floor = Box("Floor", {0, -0.5f}, {20, 1});
    // Half the box, the gap and half the wall: a gap of 0.05 puts the wall's centre at x = 1.05,
    // or at −1.05 when facing left.
    const float wallX = k.faceDir * (0.5f + k.gap + 0.5f);
    engine::SceneObject* wall = Box("Wall", {wallX, 1}, {1, 2});
    Controller2D* c = Mover({0, 0.5f});
    // Set by hand, because a Move() without sideways travel gives no direction to face.
    c->collisions.faceDir = k.faceDir;
    c->Move(Vec3{0, -0.001f, 0}, Vec2{});
    const bool side = k.faceDir == 1 ? c->collisions.right : c->collisions.left;
    EXPECT_EQ(side, k.sensed);
    engine::SceneObject* named =
        (k.faceDir == 1 ? c->collisions.hitRight : c->collisions.hitLeft).Get();
    EXPECT_EQ(named, k.sensed ? wall : nullptr);
    EXPECT_TRUE(c->collisions.below);
    // All three objects go, and a frame passes, before the next case; a leftover wall would be
    // sensed there.
    engine::Remove(c->Owner());
    engine::Remove(wall);
    engine::Remove(floor);
    engine.StepFrames(1);
  }
}

TEST_F(Controller2DTest, WalkingIntoAWallStopsShortWithinOneFrameOfTravelAndNamesTheWall) {
  Box("Floor", {0, -0.5f}, {20, 1});
  engine::SceneObject* wall = Box("Wall", {1.5f, 1}, {1, 2});  // face at x = 1
  Controller2D* c = Mover({0, 0.5f});
  // The right edge starts at 0.5 and goes to 0.7 and 0.9. A further step would reach 1.1, beyond
  // the face at 1, so the box stays at 0.9 and the gap left is smaller than one step.
  const float step = 0.2f;
  float lastX = c->Owner()->Position().x;
  bool sensed = false;
  for (int i = 0; i < 10; ++i) {
    c->Move(Vec3{step, -0.01f, 0}, Vec2{});
    const float x = c->Owner()->Position().x;
    if (c->collisions.right) {
      sensed = true;
      EXPECT_EQ(c->collisions.hitRight.Get(), wall);
      EXPECT_FLOAT_EQ(x, lastX);  // no sideways move in a frame that senses the wall
    }
    lastX = x;
    engine.StepFrames(1);
  }
  // Guards against an empty pass, since the checks inside the loop run only in frames that sense
  // the wall.
  ASSERT_TRUE(sensed);
  EXPECT_LE(Right(c), 1.0f);
  EXPECT_GT(Right(c), 1.0f - step);
  EXPECT_EQ(c->collisions.faceDir, 1);
}

TEST_F(Controller2DTest, OneWayPlatformIsPassedFromBelowAndLandedOnFromAbove) {
  engine::SceneObject* platform = Box("Ledge", {0, 2.9f}, {4, 0.2f}, "Through");  // top at 3
  Controller2D* c = Mover({0, 1});
  for (int i = 0; i < 12; ++i) {  // rises 3.6 through the platform
    c->Move(Vec3{0, 0.3f, 0}, Vec2{});
    EXPECT_FALSE(c->collisions.above) << "frame " << i;
    engine.StepFrames(1);
  }
  ASSERT_GT(Bottom(c), 3.0f);
  // Falls by 0.1 a frame from about 4.1 and stops at the first contact, so the checks below see
  // the landing frame itself. The limit of 20 allows 2 units, more than the 1.1 needed.
  for (int i = 0; i < 20 && !c->collisions.below; ++i) {
    c->Move(Vec3{0, -0.1f, 0}, Vec2{});
    engine.StepFrames(1);
  }
  EXPECT_TRUE(c->collisions.below);
  EXPECT_EQ(c->collisions.hitBelowObj.Get(), platform);
  EXPECT_NEAR(Bottom(c), 3.0f, 1e-4f);
}

TEST_F(Controller2DTest, HoldingDownDropsThroughAOneWayPlatformUnlessJumpingDownIsOff) {
  for (bool canJumpDown : {true, false}) {
    SCOPED_TRACE(canJumpDown ? "canJumpDown" : "no jumping down");
    engine::SceneObject* platform = Box("Ledge", {0, 2.9f}, {4, 0.2f}, "Through");
    Controller2D* c = Mover({0, 3.5f});
    c->canJumpDown = canJumpDown;
    // The first round ends in a fall; without this the second box would start with that speed.
    vy_ = 0;
    Walk(c, 0, 3);
    ASSERT_TRUE(c->collisions.below);
    // Three frames are 0.05 s, short enough that the falling flag is still set when it is checked.
    Walk(c, 0, 3, Vec2{0, -1});
    if (canJumpDown) {
      EXPECT_TRUE(c->collisions.fallingThroughPlatform);
      Walk(c, 0, 30, Vec2{0, -1});
      EXPECT_LT(Bottom(c), 2.8f);                          // below the platform
      EXPECT_FALSE(c->collisions.fallingThroughPlatform);  // the delayed reset ran
    } else {
      EXPECT_TRUE(c->collisions.below);
      EXPECT_NEAR(Bottom(c), 3.0f, 1e-4f);
    }
    engine::Remove(c->Owner());
    engine::Remove(platform);
    engine.StepFrames(1);
  }
}

TEST_F(Controller2DTest, FallingThroughLastsATenthOfASecond) {
  Box("Ledge", {0, 2.9f}, {4, 0.2f}, "Through");
  Controller2D* c = Mover({0, 3.5f});
  Walk(c, 0, 3);
  // The only Move() with down held. No other follows, so just the passing frames can clear the
  // flag, and the two checks, at 5 and 7 frames, lie on either side of 0.1 s.
  c->Move(Vec3{0, -0.01f, 0}, Vec2{0, -1});
  ASSERT_TRUE(c->collisions.fallingThroughPlatform);
  engine.StepFrames(5);  // 0.083 s
  EXPECT_TRUE(c->collisions.fallingThroughPlatform);
  engine.StepFrames(2);  // 0.117 s
  EXPECT_FALSE(c->collisions.fallingThroughPlatform);
}

// Floor to x = 0, then a 45° slope rising to (6, 6), then a plateau.
class SlopeTest : public Controller2DTest {
 protected:
  // The floor's top ends at (0, 0), where the slope begins, so a box walks from one to the other
  // without a step or a gap.
  void SetUp() override {
    Box("Floor", {-10, -0.5f}, {20, 1});
    Polygon("Slope", {{0, -1}, {7, -1}, {7, 6}, {6, 6}, {0, 0}});
  }
};

TEST_F(SlopeTest, WalkingUpKeepsBelowAndRisesBySinOfTheAngleTimesTheTravel) {
  Controller2D* c = Mover({-2, 0.5f});
  const float vx = 0.05f;
  // The leading edge starts at x = −1.5, so about 30 of these frames cross the floor and the rest
  // climb. The loop then begins well up the slope and ends far below the plateau.
  Walk(c, vx, 60);  // reaches the slope foot and climbs
  int climbing = 0;
  for (int i = 0; i < 40; ++i) {
    const Vec3 before = c->Owner()->Position();
    Walk(c, vx, 1);
    const Vec3 after = c->Owner()->Position();
    ASSERT_TRUE(c->collisions.below) << "frame " << i;
    ASSERT_TRUE(c->collisions.climbingSlope) << "frame " << i;
    EXPECT_NEAR(c->collisions.slopeAngle, 45.0f, 0.01f);
    // The travel of 0.05 is kept along the slope and not along x: at 45 degrees both the rise and
    // the advance are about 0.035.
    EXPECT_NEAR(after.y - before.y, std::sin(45 * engine::kDeg2Rad) * vx, 1e-4f);
    EXPECT_NEAR(after.x - before.x, std::cos(45 * engine::kDeg2Rad) * vx, 1e-4f);
    EXPECT_FALSE(c->collisions.descendingSlope);
    ++climbing;
  }
  EXPECT_EQ(climbing, 40);
}

TEST_F(SlopeTest, StandingStillFacingUphillStaysPutAndGrounded) {
  Controller2D* c = Mover({4, 5.5f});
  Walk(c, 0, 20);
  const Vec3 rest = c->Owner()->Position();
  // Walk() still pulls the box down in each of these frames, so this also shows that gravity does
  // not make it slide.
  for (int i = 0; i < 60; ++i) {
    Walk(c, 0, 1);
    ASSERT_TRUE(c->collisions.below) << "frame " << i;
  }
  EXPECT_NEAR(c->Owner()->Position().x, rest.x, 1e-5f);
  EXPECT_NEAR(c->Owner()->Position().y, rest.y, 1e-5f);
  EXPECT_FALSE(c->collisions.right);  // a slope is not a wall
}

TEST_F(SlopeTest, WalkingDownKeepsBelowEveryFrame) {
  Controller2D* c = Mover({4, 5.5f});  // just above the slope's middle
  Walk(c, 0, 30);
  ASSERT_TRUE(c->collisions.below);
  // 60 frames of 0.05 are 3 units along the slope, about 2.1 of them downward, so the bottom goes
  // from roughly 4.5 to 2.4. Losing contact for a single frame fails the test.
  for (int i = 0; i < 60; ++i) {
    Walk(c, -0.05f, 1);
    ASSERT_TRUE(c->collisions.below) << "frame " << i;
    // Near the foot the box may already be on the flat floor, where it is no longer descending.
    if (Bottom(c) > 0.1f) {
      EXPECT_TRUE(c->collisions.descendingSlope) << "frame " << i;
    }
  }
  EXPECT_LT(Bottom(c), 3.0f);
}

TEST_F(Controller2DTest, ASlopeSteeperThanTheClimbLimitStopsTheBoxLikeAWall) {
  Box("Floor", {0, -0.5f}, {20, 1});
  // An 85° face: rises 5 over a run of 0.437.
  const float run = 5 / std::tan(85 * engine::kDeg2Rad);
  Polygon("Cliff", {{1, 0}, {4, 0}, {4, 5}, {1 + run, 5}});
  Controller2D* c = Mover({0, 0.5f});
  // 3 units of travel would take the right edge far past the cliff's foot at x = 1, so the box is
  // held there for most of the walk, and it must not be lifted either.
  Walk(c, 0.05f, 60);
  EXPECT_TRUE(c->collisions.right);
  EXPECT_FALSE(c->collisions.climbingSlope);
  EXPECT_NEAR(Bottom(c), 0.0f, 1e-3f);
  EXPECT_LE(Right(c), 1.0f + 1e-3f);
}

TEST_F(Controller2DTest, WithoutHandlePhysicTheBoxMovesThroughWallsAndFloors) {
  Box("Floor", {0, -0.5f}, {20, 1});
  Box("Wall", {1.5f, 1}, {1, 2});
  Controller2D* c = Mover({0, 0.5f});
  // The displacement is then applied as given: y goes from 0.5 to −1.5, right through the floor,
  // and no contact is recorded.
  c->HandlePhysic = false;
  c->Move(Vec3{3, -2, 0}, Vec2{});
  EXPECT_FLOAT_EQ(c->Owner()->Position().x, 3);
  EXPECT_FLOAT_EQ(c->Owner()->Position().y, -1.5f);
  EXPECT_FALSE(c->collisions.right);
  EXPECT_FALSE(c->collisions.below);
}

TEST_F(Controller2DTest, GroundAheadProbeFindsGroundOnlyWithinItsLength) {
  struct Case {
    float drop;  // how far the ground ahead lies below the box's bottom
    bool found;
  } cases[] = {{0.3f, true}, {0.4f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "drop " << k.drop);
    // The box stands with its left half on a ledge ending at x = 0.
    engine::SceneObject* ledge = Box("Ledge", {-5, -0.5f}, {10, 1});
    engine::SceneObject* lower = Box("Lower", {5, -0.5f - k.drop}, {10, 1});
    // The box spans x = −0.3 to 0.7, so its left side is above the ledge and its right side above
    // the lower ground, whose top is at −drop. The argument picks the side to probe: false for
    // left, true for right.
    Controller2D* c = Mover({0.2f, 0.5f});
    c->Move(Vec3{0, -0.001f, 0}, Vec2{});
    EXPECT_TRUE(c->isGrounedAhead(false));
    EXPECT_EQ(c->isGrounedAhead(true), k.found);
    engine::Remove(c->Owner());
    engine::Remove(ledge);
    engine::Remove(lower);
    engine.StepFrames(1);
  }
}

TEST_F(Controller2DTest, GroundAheadIgnoresTheOwnObjectAndCountsOneWayPlatforms) {
  Controller2D* c = Mover({0, 0.5f});
  // With this mask the probe can meet the box it starts from. It must skip that hit, or the box
  // would report ground in empty space.
  c->collisionMask = engine::LayerMask::All();  // its own box is in the mask too
  EXPECT_FALSE(c->isGrounedAhead(true));
  Box("Ledge", {0, -0.1f}, {4, 0.2f}, "Through");
  EXPECT_TRUE(c->isGrounedAhead(true));
}

}  // namespace
}  // namespace game::testing
