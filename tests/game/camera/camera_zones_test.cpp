/*
 * Drives three kinds of camera behaviour, frame by frame: a zone that changes the zoom, a trigger
 * that slides the level limits, and a controller that eases a camera towards an object. The zone
 * and trigger tests build a play scene first, then a follow camera inside a wide limit box, then
 * attach the component to a zone object. They move the player and read the outcome from the camera
 * and from the shared CameraFollow fields. The controller test works on bare objects and needs
 * neither player nor limits.
 */
#include <vector>

#include "camera_world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/reset_bound_camera.h"
#include "game/camera/zoom_zone.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class ZoomZoneTest : public CameraWorld {};

TEST_F(ZoomZoneTest, ZoomsWhileThePlayerIsInsideAndBackAfterItLeaves) {
  MakePlayScene();
  P()->Forzen(true);
  MakeCamera(MakeBounds({-100, -5}, {100, 20}), [](CameraFollow& f) { f.focusAreaSize = {2, 3}; });
  engine::SceneObject* zoneObj = Zone("Zoom", {10, 1}, {4, 4}, "Untagged");
  auto* zone = zoneObj->AddComponent<ZoomZone>();
  engine.StepFrames(30);
  EXPECT_FALSE(zone->isZooming);
  EXPECT_EQ(cam->orthographicSize, 5);

  P()->Owner()->SetPosition({10, 0.7f, 0});
  // Placing the player directly skips the walk, so the test allows two frames for the zone to
  // notice it and pass the zoom on.
  engine.StepFrames(2);
  EXPECT_TRUE(zone->isZooming);
  EXPECT_TRUE(follow->isZooming);
  EXPECT_EQ(follow->ZoomSize, 2.5f);
  float last = cam->orthographicSize;
  // The gap starts near 2.5 and keeps 59/60 of itself each frame. After 300 frames about 2.5 ×
  // 0.0065 = 0.016 is left, just inside the 0.02 tolerance below, so a shorter loop would fail.
  for (int i = 0; i < 300; ++i) {
    engine.StepFrames(1);
    EXPECT_LE(cam->orthographicSize, last);
    last = cam->orthographicSize;
  }
  // zoomSpeed 1: the size closes 1/60 of the gap each frame.
  EXPECT_NEAR(cam->orthographicSize, 2.5f, 0.02f);

  P()->Owner()->SetPosition({0, 0.7f, 0});
  engine.StepFrames(2);
  EXPECT_FALSE(zone->isZooming);
  EXPECT_FALSE(follow->isZooming);
  // Zooming out has to be much faster than zooming in: at 1/60 of the gap per frame, about 0.9 of
  // the 2.5 would still be open after 60 frames.
  engine.StepFrames(60);
  EXPECT_NEAR(cam->orthographicSize, 5, 0.01f);
}

TEST_F(ZoomZoneTest, OtherCollidersDoNotZoom) {
  MakePlayScene();
  MakeCamera(MakeBounds({-100, -5}, {100, 20}));
  Zone("Zoom", {10, 1}, {4, 4}, "Untagged")->AddComponent<ZoomZone>();
  // The crate sits at the zone's centre for all 60 frames, so a zone that reacted to colliders
  // other than the player's would zoom here.
  engine::SceneObject* crate = engine.CreateObject("Crate");
  crate->SetPosition({10, 1, 0});
  crate->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  crate->AddComponent<engine::BoxCollider>()->size = {1, 1};
  engine.StepFrames(60);
  EXPECT_FALSE(follow->isZooming);
  EXPECT_EQ(cam->orthographicSize, 5);
}

// One pass through a trigger. The window reaches 2 units back and 15 units ahead in the walking
// direction: 10 - 2 = 8 and 10 + 15 = 25, or mirrored, -10 - 15 = -25 and -10 + 2 = -8.
struct SlideCase {
  const char* what;
  float triggerX;
  int walk;           // direction the player walks through the trigger
  float left, right;  // the window the limits slide to
  bool canUseAgain;
};

class ResetBoundCameraTest : public CameraWorld, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ResetBoundCameraTest, SlidesTheLimitsAtSlideSpeedWhileHoldingThePlayer) {
  const SlideCase& c = GetParam();
  MakePlayScene();
  MakeCamera(MakeBounds({-100, -5}, {100, 20}), [](CameraFollow& f) { f.focusAreaSize = {2, 3}; });
  engine::SceneObject* t = Zone("Reset Bound", {c.triggerX, 1.5f}, {0.5f, 3}, "Untagged");
  // Held as a Ref because a single-use trigger is gone once its slide ends. The Ref then tests
  // false, and `sliding` checks it before reading isActive.
  engine::Ref<ResetBoundCamera> reset = t->AddComponent<ResetBoundCamera>();
  reset->canUseAgain = c.canUseAgain;
  auto sliding = [&] { return reset && reset->isActive; };

  // One frame budget covers both loops: up to 600 frames to reach the trigger, and 1200 in total
  // for the slide to finish. The asserts after each loop turn a timeout into a failure.
  int frames = 0;
  while (!reset->isActive && frames++ < 600) Walk(c.walk, 1);
  ASSERT_TRUE(reset->isActive);
  EXPECT_EQ(reset->moveDir, c.walk > 0 ? MOVEDIR::Left2Right : MOVEDIR::Right2Left);
  EXPECT_EQ(reset->leftPoint, c.left);
  EXPECT_EQ(reset->rightPoint, c.right);
  EXPECT_FALSE(P()->isPlaying);

  // The moving limit: the left one going right, the right one going left.
  auto moving = [&] { return c.walk > 0 ? follow->_min.x : follow->_max.x; };
  // Expected travel per frame: 10 units a second at 60 frames a second, about 0.167.
  const float step = 10.0f / 60.0f;
  std::vector<float> track{moving()};
  const float x = P()->Owner()->Position().x;
  while (sliding() && frames++ < 1200) {
    Walk(c.walk, 1);
    track.push_back(moving());
    // Asked again after the step, because the slide may have ended in that very frame and released
    // the player.
    if (sliding()) {
      EXPECT_EQ(P()->Owner()->Position().x, x);
    }
  }
  ASSERT_FALSE(sliding());
  ASSERT_GT(track.size(), 10u);
  // The last step is left out since the limit may have less than a full step to go. The check
  // after the loop only requires that it does not overshoot.
  for (size_t i = 1; i + 1 < track.size(); ++i)
    EXPECT_NEAR((track[i] - track[i - 1]) * c.walk, step, 1e-4f) << "frame " << i;
  EXPECT_LE((track.back() - track[track.size() - 2]) * c.walk, step + 1e-4f);
  EXPECT_EQ(follow->_min.x, c.left);
  EXPECT_EQ(follow->_max.x, c.right);
  EXPECT_TRUE(P()->isPlaying);
  EXPECT_EQ(static_cast<bool>(reset), c.canUseAgain);

  // The window is 17 units, under the view's 17.8: the camera sits at the left limit.
  EXPECT_NEAR(cam->ViewBounds().min.x, c.left, 1e-4f);
  Walk(c.walk, 30);
  EXPECT_NE(P()->Owner()->Position().x, x);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ResetBoundCameraTest,
                         ::testing::Values(SlideCase{"left to right", 10, 1, 8, 25, true},
                                           SlideCase{"right to left, once", -10, -1, -25, -8,
                                                     false}),
                         [](const ::testing::TestParamInfo<SlideCase>& i) {
                           // GoogleTest names take only letters, digits and underscores, so `what`
                           // cannot serve as the name. Another case with the same direction would
                           // need a name of its own.
                           return i.param.walk > 0 ? std::string("LeftToRight")
                                                   : std::string("RightToLeftOnce");
                         });

class CameraControllerTest : public CameraWorld {};

TEST_F(CameraControllerTest, EasesTowardsTheCharacterOrItsTarget) {
  engine::SceneObject* character = engine.CreateObject("Character");
  character->SetPosition({10, 2, 0});
  engine::SceneObject* other = engine.CreateObject("Other");
  other->SetPosition({-9, 0, 0});
  auto* a = engine.CreateObject("Camera A")->AddComponent<CameraController>();
  auto* b = engine.CreateObject("Camera B")->AddComponent<CameraController>();
  b->target = other;
  b->trackingSpeed = 100;  // t is capped at 1
  engine.StepFrames(1);
  // t = 2 × 3 / 60 = 0.1 of the way to (11, 2, -15).
  const Vec3 pa = a->Owner()->Position();
  EXPECT_NEAR(pa.x, 1.1f, 1e-5f);
  EXPECT_NEAR(pa.y, 0.2f, 1e-5f);
  EXPECT_NEAR(pa.z, -1.5f, 1e-5f);
  // The goal lies one unit right of the target, so (-9, 0) gives (-8, 0, -15). With t held at 1
  // the camera lands there in one frame.
  EXPECT_EQ(b->Owner()->Position(), (Vec3{-8, 0, -15}));
  // With its character gone and no target set, the first camera must stay where it is.
  engine.Remove(character);
  engine.StepFrames(2);
  EXPECT_EQ(a->Owner()->Position(), pa);
}

}  // namespace
}  // namespace game::testing
