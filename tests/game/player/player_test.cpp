#include <cmath>

#include "game/camera/camera_follow.h"
#include "game/core/interfaces.h"
#include "game/game_state_dump.h"
#include "game/player/override_parameter_zone.h"
#include "game/player/player_override_parameters_checker.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The frame integrates semi-implicitly: v += g·dt in the update, then y += v·dt in the late
// update. After n frames of a jump at v0, y_n = (v0·n − |g|·dt·n(n+1)/2)·dt, which peaks where
// v0 − |g|·dt·n reaches 0 and falls short of the continuous v0²/2|g| by v0·dt/2.
float DiscretePeak(float v0, float g) {
  const float dv = std::fabs(g) * kDt;
  const int n = static_cast<int>(std::floor(v0 / dv));
  return (v0 * n - dv * n * (n + 1) / 2.0f) * kDt;
}

class PlayerTest : public World {
 protected:
  // Steps frame by frame and returns the highest rise above `y0` and the frame it came at.
  std::pair<float, int> Peak(float y0, int frames) {
    float peak = 0;
    int at = 0;
    for (int f = 1; f <= frames; ++f) {
      engine.StepFrames(1);
      if (Y() - y0 > peak + 1e-5f) {
        peak = Y() - y0;
        at = f;
      }
    }
    return {peak, at};
  }
};

TEST_F(PlayerTest, DefaultParametersGiveTheDesignedJumpPhysics) {
  engine::LogCapture log;
  MakePlayScene();
  EXPECT_TRUE(log.Has("Gravity: -37.5  Jump Velocity: 15"));
  EXPECT_EQ(P()->gravity, -37.5f);
  EXPECT_EQ(P()->maxJumpVelocity, 15);
  EXPECT_NEAR(P()->minJumpVelocity, std::sqrt(75.0f), 1e-5f);
}

TEST_F(PlayerTest, PlaySceneRestsThePlayerOnTheGroundAndDumpsIt) {
  MakePlayScene();
  nlohmann::json dump;
  FillGameStateDump(dump);
  EXPECT_EQ(dump["gameState"], "Playing");
  EXPECT_EQ(dump["player"]["isGrounded"], true);
  EXPECT_EQ(dump["player"]["velocity"][1], 0.0);
  EXPECT_EQ(dump["player"]["health"], 1000);
  EXPECT_EQ(dump["player"]["state"], "Ground");
  EXPECT_EQ(dump["coins"], 0);
  EXPECT_NEAR(dump["player"]["position"][1].get<float>(), 0.7f, 1e-4f);  // box bottom on y = 0
}

// Continuous: 3 units at 0.4 s. Discrete at 1/60 s: 2.875 at frame 23 (0.383 s), held for frame
// 24 where the speed is exactly 0.
TEST_F(PlayerTest, FullJumpPeaksThreeUnitsUpAfterFourTenthsOfASecond) {
  MakePlayScene();
  ASSERT_TRUE(P()->isGrounded());
  const float y0 = Y();
  P()->Jump();
  EXPECT_FLOAT_EQ(P()->velocity.y, 15);
  auto [peak, frame] = Peak(y0, 40);
  EXPECT_NEAR(peak, DiscretePeak(15, -37.5f), 1e-3f);
  EXPECT_NEAR(peak, 3.0f, 15 * kDt / 2 + 1e-3f);
  EXPECT_GE(frame, 23);
  EXPECT_LE(frame, 24);
  engine.StepFrames(30);
  EXPECT_TRUE(P()->isGrounded());
  EXPECT_NEAR(Y(), y0, 1e-4f);
}

// Released at once, the take-off speed is √75: continuous peak 1 unit, discrete 0.928.
TEST_F(PlayerTest, TappedJumpPeaksAboutOneUnitUp) {
  MakePlayScene();
  const float y0 = Y();
  P()->Jump();
  P()->JumpOff();
  EXPECT_NEAR(P()->velocity.y, std::sqrt(75.0f), 1e-5f);
  auto [peak, frame] = Peak(y0, 30);
  EXPECT_NEAR(peak, DiscretePeak(std::sqrt(75.0f), -37.5f), 1e-3f);
  EXPECT_NEAR(peak, 1.0f, std::sqrt(75.0f) * kDt / 2 + 1e-3f);
  EXPECT_EQ(frame, 13);
}

TEST_F(PlayerTest, OneAirJumpAfterAGroundJumpAndNoMore) {
  MakePlayScene();
  P()->Jump();
  engine.StepFrames(10);
  ASSERT_FALSE(P()->isGrounded());
  P()->Jump();
  EXPECT_NEAR(P()->velocity.y, P()->minJumpVelocity, 1e-5f);
  EXPECT_EQ(P()->numberOfJumpLeft, 1);
  engine.StepFrames(3);
  const float vy = P()->velocity.y;
  P()->Jump();
  EXPECT_FLOAT_EQ(P()->velocity.y, vy);
  EXPECT_EQ(P()->numberOfJumpLeft, 0);
  engine.StepFrames(90);
  ASSERT_TRUE(P()->isGrounded());
  P()->Jump();  // back on the ground: a full jump again
  EXPECT_FLOAT_EQ(P()->velocity.y, 15);
  EXPECT_EQ(P()->numberOfJumpLeft, 2);
}

TEST_F(PlayerTest, JumpsAreRefusedBeforePlayStarts) {
  MakePlayScene(false);
  P()->Jump();
  EXPECT_FLOAT_EQ(P()->velocity.y, 0);
  engine.StepFrames(5);
  EXPECT_TRUE(P()->isGrounded());
}

TEST_F(PlayerTest, WaterStrokesAndTheHopOut) {
  MakePlayScene();
  P()->WaterZoneParameter = {2, 0.5f, 0.25f, 0.5f};  // gravity -4, stroke √2
  Zone("Water", {15, 1}, {10, 2}, "Water");
  P()->Owner()->SetPosition({15, 0.8f, -1});
  for (int i = 0; i < 10 && P()->PlayerState != game::PlayerState::Water; ++i) engine.StepFrames(1);
  ASSERT_EQ(P()->PlayerState, game::PlayerState::Water);
  EXPECT_FLOAT_EQ(P()->gravity, -4);
  for (int stroke = 0; stroke < 4; ++stroke) {
    P()->Jump();
    EXPECT_NEAR(P()->velocity.y, std::sqrt(2.0f), 1e-5f) << "stroke " << stroke;
    engine.StepFrames(6);
  }
  EXPECT_EQ(P()->PlayerState, game::PlayerState::Water);

  P()->Owner()->SetPosition({15, 4, -1});  // lifted out of the water
  for (int i = 0; i < 10 && P()->PlayerState != game::PlayerState::Ground; ++i)
    engine.StepFrames(1);
  ASSERT_EQ(P()->PlayerState, game::PlayerState::Ground);
  // The exit runs in the physics step, before that frame's gravity.
  EXPECT_NEAR(P()->velocity.y, std::sqrt(75.0f) - 37.5f * kDt, 1e-3f);
}

class Stomp : public engine::Component, public IPlayerContactEvent {
 public:
  std::vector<std::pair<CONTACT_POS, uint64_t>> calls;
  void OnPlayerContact(CONTACT_POS pos, Vec2) override {
    calls.push_back({pos, engine::time::FrameCount()});
  }
};

TEST_F(PlayerTest, LandingOnAContactObjectCallsItOncePerTouchDownAndBounces) {
  MakePlayScene();
  engine::SceneObject* enemy = Box("Enemy", {5, 0.5f}, {1, 1});
  auto* stomp = enemy->AddComponent<Stomp>();
  P()->Owner()->SetPosition({5, 3, -1});
  for (int i = 0; i < 60 && stomp->calls.empty(); ++i) engine.StepFrames(1);
  ASSERT_EQ(stomp->calls.size(), 1u);
  EXPECT_EQ(stomp->calls[0].first, CONTACT_POS::Above);
  EXPECT_NEAR(P()->velocity.y, 1.5f * std::sqrt(75.0f) - 37.5f * kDt, 1e-3f);
  for (int i = 0; i < 120 && stomp->calls.size() < 2; ++i) engine.StepFrames(1);
  ASSERT_EQ(stomp->calls.size(), 2u);
  EXPECT_EQ(stomp->calls[1].first, CONTACT_POS::Above);
  // The bounce at 12.99 units/s lasts about 0.69 s before the next touch-down.
  EXPECT_GE(stomp->calls[1].second - stomp->calls[0].second, 35u);
}

TEST_F(PlayerTest, FallingBelowTheLowerLimitKillsAndTheRespawnComesBackAtTheStart) {
  GlobalValue::levelPlaying = 2;
  MakePlayScene();
  engine::SceneObject* bounds = engine.CreateObject("Bounds");
  bounds->AddComponent<engine::BoxCollider>()->size = {400, 25};
  bounds->SetPosition({0, 7.5f, 0});  // y from -5 to 20
  engine.CreateObject("Camera")->AddComponent<CameraFollow>()->Bounds =
      bounds->GetComponent<engine::BoxCollider>();
  engine.StepFrames(1);
  ASSERT_TRUE(CameraFollow::Instance);
  game::Player* first = P();
  const Vec3 start = first->Owner()->Position();
  first->Owner()->SetPosition({150, 2, -1});  // past the floor's end
  for (int i = 0; i < 120 && gm->State != GameState::GameOver; ++i) engine.StepFrames(1);
  ASSERT_EQ(gm->State, GameState::GameOver);
  EXPECT_FALSE(first->isPlaying);
  EXPECT_EQ(first->Health, 0);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
  engine.StepFrames(95);  // 1.58 s
  game::Player* second = P();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_TRUE(second->isPlaying);
  EXPECT_TRUE(second->isBlinking);
  EXPECT_NEAR(second->Owner()->Position().x, start.x, 1e-4f);
}

TEST_F(PlayerTest, HorizontalLimitsStopTheWalk) {
  MakePlayScene();
  engine::SceneObject* bounds = engine.CreateObject("Bounds");
  bounds->AddComponent<engine::BoxCollider>()->size = {4, 25};  // x from -2 to 2
  bounds->SetPosition({0, 7.5f, 0});
  engine.CreateObject("Camera")->AddComponent<CameraFollow>()->Bounds =
      bounds->GetComponent<engine::BoxCollider>();
  for (int i = 0; i < 120; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  // The limit is tested against the inset corner the previous move started from, so the box may
  // pass it by the skin plus two frames' travel at 3 units/s.
  const float right = P()->controller->boxcollider->GetBounds().max.x;
  EXPECT_GT(right, 2.0f + Controller2D::skinWidth);
  EXPECT_LE(right, 2.0f + Controller2D::skinWidth + 2 * 3 * kDt + 1e-3f);
  EXPECT_TRUE(P()->isFacingRight());
  for (int i = 0; i < 20; ++i) {
    P()->MoveLeft();
    engine.StepFrames(1);
  }
  EXPECT_FALSE(P()->isFacingRight());
  EXPECT_LT(P()->controller->boxcollider->GetBounds().max.x, right);
}

TEST_F(PlayerTest, WithoutAllowMovingThePlayerStillFallsButDoesNotWalk) {
  MakePlayScene();
  P()->allowMoving = false;
  P()->Jump();
  const float x0 = P()->Owner()->Position().x;
  for (int i = 0; i < 60; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  EXPECT_FLOAT_EQ(P()->Owner()->Position().x, x0);
  EXPECT_TRUE(P()->isGrounded());
}

TEST_F(PlayerTest, InvertedGravityFallsUpwardToRestAgainstTheCeiling) {
  MakePlayScene();
  Box("Ceiling", {0, 4.5f}, {20, 1});  // bottom at y = 4
  P()->EnterGravityZone();
  EXPECT_LT(P()->Owner()->LocalScale().y, 0);
  EXPECT_TRUE(P()->controller->inverseGravity);
  engine.StepFrames(60);
  EXPECT_TRUE(P()->controller->collisions.above);
  EXPECT_FLOAT_EQ(P()->velocity.y, 0);
  EXPECT_NEAR(P()->controller->boxcollider->GetBounds().max.y, 4.0f, 1e-4f);
  P()->ExitGravityZone();
  EXPECT_GT(P()->Owner()->LocalScale().y, 0);
  engine.StepFrames(60);
  EXPECT_TRUE(P()->isGrounded());
}

class ZoneTest : public PlayerTest {
 protected:
  // The checker sits on a child of the player with its own small trigger box.
  void AddChecker() {
    engine::SceneObject* child = engine.CreateObject("Checker", P()->Owner());
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->size = {0.5f, 0.5f};
    box->isTrigger = true;
    child->AddComponent<PlayerOverrideParametersChecker>();
  }
  OverrideParameterZone* MakeZone(Vec2 center) {
    engine::SceneObject* z = Zone("Zone", center, {4, 4}, "Untagged");
    return z->AddComponent<OverrideParameterZone>();
  }
};

TEST_F(ZoneTest, OverrideZoneSwapsTheParametersWhileInsideAndRestoresThemOnLeaving) {
  MakePlayScene();
  AddChecker();
  OverrideParameterZone* zone = MakeZone({10, 1});
  zone->isOverridParameter = true;
  zone->zone = game::PlayerState::Jetpack;
  zone->overrideParameter = {6, 1, 0.5f, 0.5f};  // gravity -8
  P()->Owner()->SetPosition({10, 0.3f, -1});
  engine.StepFrames(10);
  EXPECT_EQ(P()->PlayerState, game::PlayerState::Jetpack);
  EXPECT_FLOAT_EQ(P()->gravity, -8);
  EXPECT_FLOAT_EQ(P()->moveSpeed, 6);
  P()->Owner()->SetPosition({-10, 0.3f, -1});
  engine.StepFrames(10);
  EXPECT_EQ(P()->PlayerState, game::PlayerState::Ground);
  EXPECT_FALSE(P()->useOverrideParameter);
  EXPECT_FLOAT_EQ(P()->gravity, -37.5f);
  EXPECT_FLOAT_EQ(P()->moveSpeed, 3);
}

TEST_F(ZoneTest, ConveyorZoneCarriesThePlayerAtItsSpeedEveryPhysicsStep) {
  MakePlayScene();
  AddChecker();
  OverrideParameterZone* zone = MakeZone({0, 1});
  zone->isUseAddForce = true;
  zone->forceMoveSpeed = 2;
  engine.StepFrames(1);
  const float x0 = P()->Owner()->Position().x;
  engine.StepFrames(30);  // 0.5 s: 25 physics steps of 0.02 s
  EXPECT_NEAR(P()->Owner()->Position().x - x0, 2 * 0.5f, 2 * 0.02f + 1e-4f);
}

}  // namespace
}  // namespace game::testing
