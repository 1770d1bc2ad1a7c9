#include <cmath>

#include "game/level/platforms/moving_platform_trigger.h"
#include "game/level/platforms/path_step.h"
#include "game/level/platforms/platform_controller.h"
#include "game/level/platforms/platform_controller_new.h"
#include "game/level/platforms/platform_controller_trigger_helper.h"
#include "game/level/platforms/simple_pathed_moving.h"
#include "level_world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class PlatformTest : public LevelWorld {
 protected:
  // The player standing on a platform whose top is at y = 2 (floor far below at y = 0).
  PlatformController* RiderOnPlatform(std::vector<Vec3> points, float speed) {
    MakePlayScene(false);
    PlatformController* p = Platform({0, 2}, std::move(points), speed);
    p->auto_ = false;
    P()->Owner()->SetPosition({0.5f, 2.75f, 0});
    Start();
    Steps(30);
    return p;
  }
  float Top(const PlatformController* p) const { return p->Owner()->Position().y + 0.25f; }
};

// A rider is carried around a square (right, up, left, down) and stays put on the platform:
// its feet on the top every frame, its offset along the top unchanged, grounded throughout.
TEST_F(PlatformTest, PassengerRidesUpDownAndSidewaysWithoutSinkingSlidingOrJitter) {
  PlatformController* p = RiderOnPlatform({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 2);
  p->cyclic = true;
  p->easeAmount = 1;
  ASSERT_TRUE(P()->isGrounded());
  ASSERT_NEAR(PlayerFeet().y, Top(p), 1e-3f);
  const float offset = P()->Owner()->Position().x - p->Owner()->Position().x;
  p->Play();
  float lowest = 1e9f, highest = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
  for (int f = 0; f < 60 * 8; ++f) {
    Steps(1);
    const Vec3 at = p->Owner()->Position();
    ASSERT_NEAR(PlayerFeet().y, Top(p), 2e-3f) << "frame " << f;
    ASSERT_NEAR(P()->Owner()->Position().x - at.x, offset, 2e-3f) << "frame " << f;
    ASSERT_TRUE(P()->isGrounded()) << "frame " << f;
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
    leftmost = std::min(leftmost, at.x);
    rightmost = std::max(rightmost, at.x);
  }
  // The whole loop was travelled.
  EXPECT_NEAR(rightmost - leftmost, 4, 1e-3f);
  EXPECT_NEAR(highest - lowest, 3, 1e-3f);
}

// A platform moving right into a player on the floor pushes them ahead; at the wall the player
// stops and the platform passes into them, never pushing them through the wall.
TEST_F(PlatformTest, PlatformPushesACharacterIntoAWallWithoutTunnelling) {
  MakePlayScene(false);
  Box("Wall", {6.5f, 1.5f}, {1, 3});
  P()->Owner()->SetPosition({3, 0.75f, 0});
  engine::SceneObject* o = Box("Pusher", {1, 0.65f}, {1, 1.2f});
  o->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  auto* pusher = o->AddComponent<PlatformController>();
  pusher->passengerMask = PlayerMask();
  pusher->localWaypoints = {{0, 0}, {8, 0}};
  pusher->speed = 3;
  pusher->auto_ = false;
  Start();
  pusher->Play();
  bool pushed = false;
  for (int f = 0; f < 150; ++f) {
    Steps(1);
    const float right = P()->Owner()->Position().x + 0.4f;
    ASSERT_LE(right, 6 + 1e-4f) << "frame " << f;
    if (P()->Owner()->Position().x > 3.5f) pushed = true;
  }
  EXPECT_TRUE(pushed);
  EXPECT_GT(P()->Owner()->Position().x + 0.4f, 6 - 0.1f);
}

// An eased leg of 3 units at 3 units/s takes one second: it is half way at half time (the
// easing is symmetric), a quarter in where the easing puts it, on the point at 1 s, and it
// waits there for waitTime before turning back.
TEST_F(PlatformTest, EasedLegReachesItsWayPointAtItsTimeAndWaits) {
  for (float ease : {0.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(ease);
    PlatformController* p = Platform({0, 10 + 5 * ease}, {{0, 0}, {3, 0}}, 3);
    p->easeAmount = ease;
    p->waitTime = 0.5f;
    const float x0 = p->Owner()->Position().x;
    auto x = [&] { return p->Owner()->Position().x - x0; };
    Steps(15);
    EXPECT_NEAR(x(), 3 * Ease(0.25f, ease), 1e-3f);
    Steps(15);
    EXPECT_NEAR(x(), 1.5f, 1e-3f);
    Steps(30);
    EXPECT_NEAR(x(), 3, 1e-4f);
    for (int f = 0; f < 28; ++f) {
      Steps(1);
      ASSERT_NEAR(x(), 3, 1e-4f) << "waiting, frame " << f;
    }
    Steps(6);
    EXPECT_LT(x(), 3 - 1e-4f);  // on its way back
    engine::Remove(p->Owner());
  }
}

TEST_F(PlatformTest, WaitsAtEveryWayPointAndStopsAtTheEndWithoutLoop) {
  PlatformController* p = Platform({0, 5}, {{0, 0}, {2, 0}, {4, 0}}, 2);
  p->waitTime = 2;
  p->isLoop = false;
  Steps(61);
  EXPECT_NEAR(p->Owner()->Position().x, 2, 1e-4f);
  Steps(118);
  EXPECT_NEAR(p->Owner()->Position().x, 2, 1e-4f) << "still waiting at the middle point";
  Steps(70);
  EXPECT_NEAR(p->Owner()->Position().x, 4, 1e-4f);
  EXPECT_FALSE(p->Enabled());
  Steps(300);
  EXPECT_NEAR(p->Owner()->Position().x, 4, 1e-4f);
}

TEST_F(PlatformTest, DegeneratePathsNeverMoveOrFail) {
  PlatformController* none = Platform({0, 5}, {}, 2);
  PlatformController* one = Platform({10, 5}, {{0, 0}}, 2);
  PlatformController* same = Platform({20, 5}, {{1, 0}, {1, 0}}, 0);
  Steps(120);
  EXPECT_EQ(none->Owner()->Position().x, 0);
  EXPECT_EQ(one->Owner()->Position().x, 10);
  EXPECT_NEAR(same->Owner()->Position().x, 21, 1e-5f);
}

// The stop-time broadcast freezes a platform and its path clock keeps its place; the end of
// it lets the platform go on from where it stood.
TEST_F(PlatformTest, StopTimeFreezesAndReleasesAPlatform) {
  engine::LogCapture log;
  PlatformController* p = Platform({0, 5}, {{0, 0}, {10, 0}}, 1);
  Steps(30);
  const float x = p->Owner()->Position().x;
  p->IOnStopMovingOn();
  EXPECT_TRUE(log.Has("IOnStopMovingOn"));
  Steps(60);
  EXPECT_EQ(p->Owner()->Position().x, x);
  p->IOnStopMovingOff();
  Steps(30);
  EXPECT_NEAR(p->Owner()->Position().x, x + 0.5f, 1e-3f);
}

// A lift without loop: the player standing on it rides it up to point2 at speedForward, it
// waits there while they stay in its shaft, and goes back at speedBackward once they leave.
TEST_F(PlatformTest, LiftWaitsAtTheTopWhileThePlayerStaysAndReturnsSlowlyWhenTheyLeave) {
  MakePlayScene(false);
  engine::SceneObject* shaft = engine.CreateObject("Lift");
  shaft->SetActive(false);
  shaft->SetPosition({10, 0, 0});
  auto* volume = shaft->AddComponent<engine::BoxCollider>();
  volume->size = {3, 8};
  volume->offset = {0, 4};
  volume->isTrigger = true;
  engine::SceneObject* p1 = engine.CreateObject("P1", shaft);
  p1->SetLocalPosition({0, 0.75f, 0});
  engine::SceneObject* p2 = engine.CreateObject("P2", shaft);
  p2->SetLocalPosition({0, 4.75f, 0});
  engine::SceneObject* target = engine.CreateObject("Target", shaft);
  PlatformController* car = Platform({10, 1}, {}, 1);
  car->followTarget = target;
  auto* lift = shaft->AddComponent<MovingPlatformTrigger>();
  lift->movingObj = target;
  lift->point1 = p1;
  lift->point2 = p2;
  lift->isLoop = false;
  shaft->SetActive(true);
  Start();
  P()->Owner()->SetPosition({10, 1.8f, 0});
  Steps(5);
  ASSERT_TRUE(lift->isMoving);
  Steps(60);  // 4 units at 9 units/s
  EXPECT_NEAR(target->Position().y, 4.75f, 1e-4f);
  EXPECT_TRUE(lift->isFinishWay);
  EXPECT_NEAR(PlayerFeet().y, car->Owner()->Position().y + 0.25f, 2e-3f);  // rode it up
  Steps(60);
  EXPECT_NEAR(target->Position().y, 4.75f, 1e-4f) << "waits while the player stays";
  P()->Owner()->SetPosition({-20, 0.75f, 0});
  Steps(3);
  const float y = target->Position().y;
  Steps(30);
  EXPECT_NEAR(y - target->Position().y, 3 * 0.5f, 0.06f);  // 3 units/s back down
  Steps(60);
  EXPECT_NEAR(target->Position().y, 0.75f, 1e-4f);
  EXPECT_FALSE(lift->isMoving);
}

// With needKeepContact the gated platform moves only while the player stands above it.
TEST_F(PlatformTest, TriggerHelperRunsThePlatformOnlyWhileThePlayerStandsOnIt) {
  MakePlayScene(false);
  PlatformController* p = Platform({0, 2}, {{0, 0}, {20, 0}}, 2);
  engine::SceneObject* zone = Zone("Gate", {0, 2.75f}, {4, 1.5f}, "Untagged");
  auto* gate = zone->AddComponent<PlatformControllerTriggerHelper>();
  gate->platformController = p;
  P()->Owner()->SetPosition({-20, 0.75f, 0});
  Start();
  Steps(30);
  EXPECT_EQ(p->Owner()->Position().x, 0);
  P()->Owner()->SetPosition({0.5f, 2.75f, 0});
  Steps(30);
  EXPECT_GT(p->Owner()->Position().x, 0.5f);
}

TEST_F(PlatformTest, PathMoverWithOneWayPointNeverStarts) {
  engine::SceneObject* o = engine.CreateObject("Mover");
  auto* m = o->AddComponent<SimplePathedMoving>();
  m->localWaypoints = {{0, 0}};
  Steps(60);
  EXPECT_FALSE(m->isPlaying);
  EXPECT_EQ(o->Position(), (Vec3{0, 0, 0}));
}

class PlatformNewTest : public PlatformTest {
 protected:
  PlatformControllerNEW* NewPlatform(Vec2 centreTop, std::vector<Vec3> points) {
    engine::SceneObject* o = Box("PlatformNEW", {centreTop.x, centreTop.y - 0.25f}, {4, 0.5f});
    auto* p = o->AddComponent<PlatformControllerNEW>();
    p->passengerMask = PlayerMask();
    p->localWaypoints = std::move(points);
    p->speed = 2;
    p->waitTime = 0;
    p->verticalRayCount = 8;  // rays closer than a character's width
    return p;
  }
};

TEST_F(PlatformNewTest, PlayerStandOnWaitsMidLegAndFirstStandOnKeepsGoing) {
  MakePlayScene(false);
  P()->Owner()->SetPosition({0, 2.75f, 0});
  PlatformControllerNEW* standOn = NewPlatform({0, 2}, {{0, 0}, {20, 0}});
  standOn->movingType = PlatformControllerNEW::MovingType::PlayerStandOn;
  PlatformControllerNEW* first = NewPlatform({0, 8}, {{0, 0}, {20, 0}});
  first->movingType = PlatformControllerNEW::MovingType::PlayerFirstStandOn;
  Start();
  Steps(30);
  const float ridden = standOn->Owner()->Position().x;
  EXPECT_GT(ridden, 0.5f);  // moved while carrying the player
  // The player jumps off to the floor and walks away; the platform holds its place and leg.
  P()->Owner()->SetPosition({-30, 0.75f, 0});
  Steps(2);
  const float held = standOn->Owner()->Position().x;
  const float progress = standOn->percentBetweenWaypoints;
  Steps(60);
  EXPECT_EQ(standOn->Owner()->Position().x, held);
  EXPECT_EQ(standOn->percentBetweenWaypoints, progress);
  EXPECT_EQ(first->Owner()->Position().x, 0);  // never ridden yet
  // One ride starts the second one for good.
  P()->Owner()->SetPosition({0, 8.75f, 0});
  Steps(20);
  P()->Owner()->SetPosition({-30, 0.75f, 0});
  const float x = first->Owner()->Position().x;
  Steps(30);
  EXPECT_NEAR(first->Owner()->Position().x, x + 1, 0.05f);
  EXPECT_EQ(first->movingType, PlatformControllerNEW::MovingType::AutoMove);
}

TEST_F(PlatformNewTest, NoLoopFallingDropsItsLineAndEffectAndIsGoneThreeSecondsLater) {
  PlatformControllerNEW* p = NewPlatform({0, 20}, {{0, 0}, {1, 0}});
  p->loopType = PlatformControllerNEW::LoopType::NoLoop;
  p->fallingWhenNoLoop = true;
  p->Owner()->AddComponent<engine::LineRenderer>();
  engine::SceneObject* fx = engine.CreateObject("WorkingFX", p->Owner());
  p->workingFX = fx;
  Steps(31);  // 0.5 s of wait after Play, 0.5 s of travel
  ASSERT_TRUE(p->isFallingDown);
  EXPECT_TRUE(p->isFinishedWays);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_FALSE(p->Owner()->GetComponent<engine::LineRenderer>()->Component::Enabled());
  engine::ObjectRef platform(p->Owner());
  float y = p->Owner()->Position().y;
  float lastStep = 0;
  for (int f = 0; f < 170; ++f) {
    Steps(1);
    const float step = y - platform->Position().y;
    ASSERT_GE(step, lastStep - 1e-6f);  // speeding up
    ASSERT_LE(step, 6 * kDt + 1e-5f);   // never beyond 6 units/s
    lastStep = step;
    y = platform->Position().y;
  }
  EXPECT_NEAR(lastStep, 6 * kDt, 0.01f);
  Steps(15);
  EXPECT_EQ(platform.Get(), nullptr);
}

TEST_F(PlatformNewTest, StopTimeEndReleasesItBeforeItsDelayedPlay) {
  PlatformControllerNEW* p = NewPlatform({0, 20}, {{0, 0}, {10, 0}});
  p->delayStart = 100;
  Steps(30);
  EXPECT_EQ(p->Owner()->Position().x, 0);
  p->IOnStopMovingOn();
  p->IOnStopMovingOff();
  Steps(30);
  EXPECT_NEAR(p->Owner()->Position().x, 1, 0.05f);
}

TEST_F(PlatformNewTest, PathsWithOneActiveChildKeepTheAuthoredWayPoints) {
  PlatformControllerNEW* p = NewPlatform({0, 20}, {{0, 0}, {3, 0}});
  engine::SceneObject* paths = engine.CreateObject("Paths");
  engine.CreateObject("A", paths)->SetLocalPosition({0, 5, 0});
  engine::SceneObject* b = engine.CreateObject("B", paths);
  b->SetLocalPosition({0, 9, 0});
  b->SetActive(false);
  p->Paths = paths;
  Steps(1);
  ASSERT_EQ(p->localWaypoints.size(), 2u);
  EXPECT_EQ(p->localWaypoints[1], (Vec3{3, 0, 0}));
  b->SetActive(true);
  PlatformControllerNEW* q = NewPlatform({10, 20}, {{0, 0}, {3, 0}});
  q->Paths = paths;
  Steps(1);
  ASSERT_EQ(q->localWaypoints.size(), 2u);
  EXPECT_EQ(q->localWaypoints[1], (Vec3{0, 9, 0}));
}

}  // namespace
}  // namespace game::testing
