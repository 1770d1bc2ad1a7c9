// Camera shakes and the shaking helper: length in frames, jitter bounds, the return to the
// original placement, repetition, looping and stopping, and the view's turn.
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "game/camera/screen_effects/camera_shake.h"
#include "game/camera/screen_effects/shaking_helper.h"
#include "world.h"

namespace game::testing {
namespace {

class ShakeTest : public World {
 protected:
  ShakeTest() {
    engine::random::Seed(7);
    engine::screen_effects::Clear();
    rig = engine.CreateObject("Main Camera");
    rig->SetPosition({4, 2, -10});
    cam = rig->AddComponent<engine::Camera>();
    cam->isMain = true;
  }
  ~ShakeTest() override { engine::screen_effects::Clear(); }

  // Frames until Shaking turns false (at most `limit`).
  template <class S>
  int FramesShaking(S* s, int limit = 100) {
    int n = 0;
    while (s->Shaking && n < limit) {
      engine.StepFrames(1);
      ++n;
    }
    return n;
  }

  engine::SceneObject* rig;
  engine::Camera* cam;
};

TEST_F(ShakeTest, AShakeLastsIntensityOverDecayFramesAtAnyFrameRate) {
  auto* shake = rig->AddComponent<CameraShake>();
  engine.StepFrames(1);
  EXPECT_TRUE(shake->isWorking);
  EXPECT_EQ(shake->Target.Get(), rig);
  for (double dt : {1.0 / 60, 1.0 / 30, 1.0 / 144}) {
    SCOPED_TRACE(dt);
    shake->DoShake();
    int frames = 0;
    float largest = 0;
    while (shake->Shaking && frames < 100) {
      engine.StepFrames(1, dt);
      ++frames;
      if (shake->Shaking)
        largest = std::max(largest, (rig->Position() - shake->OriginalPos).Length());
    }
    EXPECT_EQ(frames, 15);
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.3f + 1e-5f);
  }
}

TEST_F(ShakeTest, TheCameraEndsWhereTheShakeFoundItEvenWhenMovedMeanwhile) {
  auto* shake = rig->AddComponent<CameraShake>();
  rig->SetRotation(engine::Quat::Euler(0, 0, 10));
  engine.StepFrames(1);
  const engine::Vec3 start = rig->Position();
  const engine::Quat turn = rig->Rotation();
  shake->DoShake();
  engine.StepFrames(3);
  // Something else moves the camera during the shake: the shake keeps to its own centre.
  rig->SetPosition({40, 40, -10});
  engine.StepFrames(1);
  EXPECT_LE((rig->Position() - start).Length(), 0.3f);
  FramesShaking(shake);
  EXPECT_EQ(rig->Position(), start);
  EXPECT_EQ(rig->Rotation(), turn);
}

TEST_F(ShakeTest, ShakingACameraTurnsTheViewUntilItEnds) {
  auto* shake = rig->AddComponent<CameraShake>();
  engine.StepFrames(1);
  shake->DoShake();
  float turned = 0;
  for (int i = 0; i < 5; ++i) {
    engine.StepFrames(1);
    turned = std::max(turned, std::fabs(engine::screen_effects::Evaluate().angle));
  }
  EXPECT_GT(turned, 0.1f);
  FramesShaking(shake);
  EXPECT_EQ(engine::screen_effects::Evaluate().angle, 0.0f);

  // An object that is no camera shakes without turning the view.
  engine::SceneObject* crate = engine.CreateObject("Crate");
  auto* other = crate->AddComponent<CameraShake>();
  engine.StepFrames(1);
  other->DoShake();
  engine.StepFrames(2);
  EXPECT_EQ(engine::screen_effects::Evaluate().angle, 0.0f);
  engine.Remove(crate);
  EXPECT_EQ(engine::screen_effects::Evaluate().angle, 0.0f);
}

TEST_F(ShakeTest, RepeatedShakesFollowTheirTimesUntilStopped) {
  auto* shake = rig->AddComponent<CameraShake>();
  shake->auto_ = true;
  shake->timeShake = 0.5f;
  shake->timeRate = 1;
  shake->shakeIntensity = 0.1f;
  shake->shakeDecay = 0.05f;
  engine.StepFrames(1);
  int starts = 0;
  bool was = false;
  for (int i = 0; i < 150; ++i) {  // 2.5 s: shakes at 0.5, 1.5 and 2.5 s
    engine.StepFrames(1);
    if (shake->Shaking && !was) ++starts;
    was = shake->Shaking;
  }
  EXPECT_EQ(starts, 3);
  shake->StopShake();
  EXPECT_FALSE(shake->isWorking);
  FramesShaking(shake);
  for (int i = 0; i < 120; ++i) {
    engine.StepFrames(1);
    EXPECT_FALSE(shake->Shaking);
  }
  shake->DoShakeCustom(0.1f, 10);
  engine.StepFrames(7);
  EXPECT_TRUE(shake->Shaking);
}

TEST_F(ShakeTest, TheHelperLoopsUntilStoppedThenDecaysAndRests) {
  engine::SceneObject* enemy = engine.CreateObject("Enemy");
  enemy->SetPosition({1, 1, 0});
  auto* helper = enemy->AddComponent<ShakingHelper>();
  engine.StepFrames(1);
  helper->DoShake(true);
  // 0.2 in steps of 0.02: ten frames a run; a loop goes on well past that.
  engine.StepFrames(35);
  EXPECT_TRUE(helper->Shaking);
  EXPECT_GT(helper->ShakeIntensity, 0.0f);
  helper->DoShake(false);  // ignored while shaking
  EXPECT_TRUE(helper->isLoop);
  helper->StopShake();
  EXPECT_FALSE(helper->Shaking);
  EXPECT_GT(helper->ShakeIntensity, 0.0f);
  engine.StepFrames(10);
  EXPECT_EQ(helper->ShakeIntensity, 0.0f);
  EXPECT_EQ(enemy->Position(), (engine::Vec3{1, 1, 0}));

  helper->DoShake(false);
  EXPECT_EQ(FramesShaking(helper), 10);
  EXPECT_EQ(enemy->Position(), (engine::Vec3{1, 1, 0}));

  // Played on the first frame, and stopped for good by a disable.
  engine::SceneObject* other = engine.CreateObject("Other");
  auto* auto_ = other->AddComponent<ShakingHelper>();
  auto_->playOnStart = true;
  engine.StepFrames(1);
  EXPECT_TRUE(auto_->Shaking);
  auto_->SetEnabled(false);
  EXPECT_FALSE(auto_->Shaking);
  EXPECT_FALSE(auto_->isLoop);
}

}  // namespace
}  // namespace game::testing
