#include <cmath>

#include "game/input/controller_input.h"
#include "game/player/traversal/ladder_8_dirs_zone.h"
#include "game/player/traversal/player_check_ladder_zone.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr int kLadderLayer = 12;

// A play scene with a ladder standing on the floor at x = 2, 5 units tall, and the player's
// ladder checker looking for it.
class LadderTest : public World {
 protected:
  void SetUp() override {
    engine::Layers::SetName(kLadderLayer, "Ladder");
    MakePlayScene();
    checker = P()->Owner()->AddComponent<PlayerCheckLadderZone>();
    checker->layerAsLadder = engine::LayerMask::Bit(kLadderLayer);
    P()->playerCheckLadderZone = checker;
    ladder = MakeLadder({2, 2.5f}, {1, 5});
    engine.StepFrames(2);
  }

  engine::SceneObject* MakeLadder(Vec2 centre, Vec2 size) {
    engine::SceneObject* l = Zone("Ladder", centre, size, "Untagged");
    l->SetLayer(kLadderLayer);
    return l;
  }

  // Puts the player's centre at `at`, airborne, and lets the checker see the ladder.
  void PlaceAt(Vec2 at) {
    P()->Owner()->SetPosition({at.x, at.y, 0});
    P()->velocity = {};
    engine.StepFrames(1);
  }

  float X() const { return P()->Owner()->Position().x; }

  PlayerCheckLadderZone* checker = nullptr;
  engine::SceneObject* ladder = nullptr;
};

TEST_F(LadderTest, ClimbingUpHoldsTheClimbSpeedWithoutGravityAndHopsOffTheTop) {
  PlaceAt({1.7f, 0.7f});
  engine.StepFrames(5);
  ASSERT_TRUE(P()->isGrounded());
  ASSERT_TRUE(checker->isInLadderZone);
  P()->MoveUp();
  EXPECT_TRUE(checker->isClimbing);
  EXPECT_FLOAT_EQ(X(), 2);  // snapped to the ladder
  const float y0 = Y();
  engine.StepFrames(30);
  EXPECT_TRUE(checker->isClimbing);
  EXPECT_FLOAT_EQ(P()->velocity.y, 3);
  EXPECT_NEAR(Y() - y0, 1.5f, 0.06f);

  // Up to the top: the box centre leaves the ladder at y = 5 and the climb ends with a hop.
  bool hopped = false;
  for (int f = 0; f < 120 && !hopped; ++f) {
    engine.StepFrames(1);
    hopped = !checker->isClimbing;
  }
  ASSERT_TRUE(hopped);
  EXPECT_GT(Y(), 4.9f);
  EXPECT_LT(Y(), 5.2f);
  // Gravity is back: the hop slows and the player falls back to the floor.
  const float vy = P()->velocity.y;
  engine.StepFrames(3);
  EXPECT_LT(P()->velocity.y, vy);
  engine.StepFrames(120);
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_FALSE(checker->isClimbing);
}

TEST_F(LadderTest, StoppingHoldsThePlayerAndClimbingDownEndsOnTheFloor) {
  PlaceAt({2, 3});
  P()->MoveDown();
  ASSERT_TRUE(checker->isClimbing);
  EXPECT_FLOAT_EQ(P()->velocity.y, -3);
  engine.StepFrames(10);
  P()->StopMove();
  const float held = Y();
  engine.StepFrames(30);
  EXPECT_NEAR(Y(), held, 1e-4f);  // no gravity on the ladder
  EXPECT_TRUE(checker->isClimbing);

  P()->MoveDown();
  engine.StepFrames(120);
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_FALSE(checker->isClimbing);
  EXPECT_NEAR(Y(), 0.7f, 1e-3f);
  // Gravity acts again once off the ladder: a jump comes back down.
  P()->Jump();
  engine.StepFrames(60);
  EXPECT_TRUE(P()->isGrounded());
}

TEST_F(LadderTest, UpIsRefusedOnTheGroundWithNoLadderAbove) {
  ladder->SetPosition({20, -0.2f, 0});  // a ladder that only reaches up to the player's feet
  ladder->GetComponent<engine::BoxCollider>()->size = {1, 0.6f};
  PlaceAt({20, 0.7f});
  engine.StepFrames(5);
  ASSERT_TRUE(P()->isGrounded());
  ASSERT_TRUE(checker->isInLadderZone);
  P()->MoveUp();
  EXPECT_FALSE(checker->isClimbing);
  EXPECT_EQ(P()->input.y, 0);
}

TEST_F(LadderTest, SideMovesOnlyMoveOnAnEightDirectionLadder) {
  struct Case {
    bool eightDirections;
    float expectedDx;
  };
  for (const Case c : {Case{false, 0}, Case{true, 0.5f}}) {
    SCOPED_TRACE(c.eightDirections);
    if (c.eightDirections) ladder->AddComponent<Ladder8DirsZone>();
    ladder->GetComponent<engine::BoxCollider>()->size = {4, 5};
    PlaceAt({2, 3});
    P()->MoveUp();
    P()->StopMove();
    ASSERT_TRUE(checker->isClimbing);
    EXPECT_EQ(checker->IsOnEightDirectionLadder(), c.eightDirections);
    const float x0 = X();
    P()->MoveRight();
    engine.StepFrames(10);  // 10 frames at 3 units/s
    EXPECT_NEAR(X() - x0, c.expectedDx, 0.02f);
    EXPECT_TRUE(checker->isClimbing);
    EXPECT_EQ(checker->isClimbingLadder8Dir, c.eightDirections);
  }
}

TEST_F(LadderTest, JumpLeavesSidewaysOnlyWithADirectionHeldAndNoGroundNear) {
  auto* controls = engine.CreateObject("Controls")->AddComponent<ControllerInput>();
  engine.StepFrames(1);
  struct Case {
    const char* name;
    bool holdLeft, holdRight;
    float centreY;
    int leaves;  // -1 left, +1 right, 0 drops off the ladder
  };
  const Case cases[] = {
      {"right held, high up", false, true, 3.5f, 1},
      {"left held, high up", true, false, 3.5f, -1},
      {"nothing held", false, false, 3.5f, 0},
      {"right held, ground near", false, true, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceAt({2, c.centreY});
    P()->MoveUp();
    P()->StopMove();
    ASSERT_TRUE(checker->isClimbing);
    controls->isHoldingLeft = c.holdLeft;
    controls->isHoldingRight = c.holdRight;
    P()->Jump();
    EXPECT_FALSE(checker->isClimbing);
    EXPECT_EQ(checker->fallingOffFromLadder, c.leaves == 0);
    if (c.leaves != 0) {
      EXPECT_EQ(P()->isFacingRight(), c.leaves > 0);
      EXPECT_FLOAT_EQ(P()->velocity.x, c.leaves * P()->moveSpeed);
      EXPECT_GT(P()->velocity.y, 0);
    } else {
      EXPECT_FALSE(P()->controller->HandlePhysic);
      EXPECT_FALSE(checker->isInLadderZone);
    }
    controls->isHoldingLeft = controls->isHoldingRight = false;
    engine.StepFrames(120);
    EXPECT_TRUE(P()->isGrounded());
    EXPECT_FALSE(checker->fallingOffFromLadder);
    EXPECT_TRUE(P()->controller->HandlePhysic);
  }
}

TEST_F(LadderTest, DroppingOffFallsThroughTheFloorTheLadderPassesThrough) {
  Box("Shelf", {2, 3}, {4, 0.4f});
  engine.StepFrames(1);
  PlaceAt({2, 3});  // the box overlaps the shelf it climbs through
  P()->MoveDown();
  P()->StopMove();
  ASSERT_TRUE(checker->isClimbing);
  P()->Jump();
  ASSERT_TRUE(checker->fallingOffFromLadder);
  engine.StepFrames(120);
  // Fell through the shelf to the floor, with collisions back once clear of it.
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_NEAR(Y(), 0.7f, 1e-3f);
  EXPECT_TRUE(P()->controller->HandlePhysic);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(LadderTest, AHitWhileClimbingDropsThePlayerOffWithoutBlinking) {
  P()->Owner()->SetPosition({2, 3, 0});
  P()->velocity = {};
  engine.StepFrames(1);
  P()->MoveUp();
  P()->StopMove();
  ASSERT_TRUE(checker->isClimbing);
  P()->TakeDamage(10, {}, nullptr, P()->Owner()->Position());
  EXPECT_EQ(P()->Health, 990);
  EXPECT_FALSE(checker->isClimbing);
  EXPECT_TRUE(checker->fallingOffFromLadder);
  EXPECT_FALSE(P()->isBlinking);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(LadderTest, UpControlStartsTheClimbAndReleasingItHoldsThePlayer) {
  auto* controls = engine.CreateObject("Controls")->AddComponent<ControllerInput>();
  P()->Owner()->SetPosition({2, 2, 0});
  engine.StepFrames(1);
  controls->MoveUp();
  EXPECT_TRUE(checker->isClimbing);
  engine.StepFrames(10);
  controls->StopLadder();
  EXPECT_EQ(P()->velocity.y, 0);
  const float held = Y();
  engine.StepFrames(10);
  EXPECT_NEAR(Y(), held, 1e-4f);
}

}  // namespace
}  // namespace game::testing
