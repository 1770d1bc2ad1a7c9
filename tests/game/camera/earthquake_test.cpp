// The earthquake: its wave while it runs, its end after Duration, several at once, forced
// removal, and fronts that cannot draw image effects.
#include <cmath>

#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/camera_play_shake.h"
#include "world.h"

namespace game::testing {
namespace {

class EarthquakeTest : public World {
 protected:
  EarthquakeTest() : hadEffects(engine::Application::ImageEffectsSupported()) {
    engine::Application::SetImageEffectsSupported(true);
    engine::screen_effects::Clear();
    rig = engine.CreateObject("Main Camera");
    rig->AddComponent<engine::Camera>()->isMain = true;
    rig->AddComponent<CameraPlay>();
  }
  ~EarthquakeTest() override {
    engine::screen_effects::Clear();
    engine::Application::SetImageEffectsSupported(hadEffects);
  }
  static engine::ScreenWave Wave() { return engine::screen_effects::Evaluate().wave; }
  int Quakes() const { return static_cast<int>(rig->GetComponents<CameraPlay_Shake>().size()); }

  bool hadEffects;
  engine::SceneObject* rig;
};

TEST_F(EarthquakeTest, TheWaveRunsForItsDurationAndThenTheEffectIsGone) {
  EXPECT_EQ(CameraPlay::CurrentCamera.Get(), rig->GetComponent<engine::Camera>());
  CameraPlay_Shake* quake = CameraPlay::EarthQuakeShake();
  ASSERT_NE(quake, nullptr);
  EXPECT_EQ(quake->Duration, 1.0f);
  EXPECT_EQ(quake->Speed, 15.0f);
  EXPECT_EQ(quake->Size, 2.0f);
  EXPECT_EQ(quake->Value, 0.0f);
  engine.StepFrames(1);
  const engine::ScreenWave a = Wave();
  EXPECT_NEAR(a.amplitude, 2 * 0.008f, 1e-6f);
  engine.StepFrames(1);
  // The wave travels: its phase moves by Speed radians per second.
  const engine::ScreenWave b = Wave();
  EXPECT_NEAR(std::remainder(b.phase - a.phase, 2 * engine::kPi), 15.0f / 60, 1e-4f);
  engine.StepFrames(56);  // 58 frames: just under a second
  EXPECT_EQ(Quakes(), 1);
  EXPECT_GT(Wave().amplitude, 0.0f);
  engine.StepFrames(3);
  EXPECT_EQ(Quakes(), 0);
  EXPECT_EQ(Wave().amplitude, 0.0f);
}

TEST_F(EarthquakeTest, TwoQuakesRunTogetherAndEndOnTheirOwn) {
  CameraPlay::EarthQuakeShake(0.5f, 15, 1);
  CameraPlay::EarthQuakeShake(1);
  EXPECT_EQ(Quakes(), 2);
  engine.StepFrames(1);
  // In step, the two waves add up.
  EXPECT_NEAR(Wave().amplitude, 3 * 0.008f, 1e-5f);
  engine.StepFrames(31);
  EXPECT_EQ(Quakes(), 1);
  EXPECT_NEAR(Wave().amplitude, 2 * 0.008f, 1e-6f);
  engine.StepFrames(30);
  EXPECT_EQ(Quakes(), 0);
}

TEST_F(EarthquakeTest, WavesOfOneFrequencyAddAsPhasors) {
  struct Case {
    engine::ScreenWave into, add, want;
  };
  const float f = CameraPlay_Shake::kFrequency;
  const Case cases[] = {
      {{0, 1, 0}, {0.02f, f, 1}, {0.02f, f, 1}},               // onto nothing
      {{0.02f, f, 0}, {0.02f, f, engine::kPi}, {0, f, 0}},     // opposite phases cancel
      {{0.01f, f, 0.5f}, {0.03f, f, 0.5f}, {0.04f, f, 0.5f}},  // in phase
      {{0.01f, 1, 0}, {0.03f, f, 2}, {0.03f, f, 2}},           // stronger, other frequency
      {{0.05f, 1, 0}, {0.03f, f, 2}, {0.05f, 1, 0}},           // weaker, other frequency
      {{0.02f, f, 0.3f}, {0, f, 1}, {0.02f, f, 0.3f}},         // nothing added
  };
  for (const Case& c : cases) {
    engine::ScreenWave w = c.into;
    CameraPlay_Shake::AddWave(w, c.add);
    EXPECT_NEAR(w.amplitude, c.want.amplitude, 1e-6f);
    EXPECT_EQ(w.frequency, c.want.frequency);
    if (c.want.amplitude > 0) {
      EXPECT_NEAR(w.phase, c.want.phase, 1e-5f);
    }
  }
}

TEST_F(EarthquakeTest, ForceDestroyAndUnsupportedFrontsLeaveNoWave) {
  CameraPlay_Shake* quake = CameraPlay::EarthQuakeShake(5);
  engine.StepFrames(1);
  quake->ForceDestroy();
  EXPECT_EQ(Quakes(), 0);
  EXPECT_EQ(Wave().amplitude, 0.0f);

  engine::Application::SetImageEffectsSupported(false);
  quake = CameraPlay::EarthQuakeShake(5);
  ASSERT_NE(quake, nullptr);
  EXPECT_FALSE(quake->Enabled());
  engine.StepFrames(1);
  EXPECT_EQ(Wave().amplitude, 0.0f);

  // Without any camera there is nothing to shake.
  engine.Remove(rig);
  EXPECT_EQ(CameraPlay::EarthQuakeShake(), nullptr);
}

TEST_F(EarthquakeTest, ACopiedCameraShakesOnItsOwn) {
  CameraPlay::EarthQuakeShake(0.5f, 15, 1);
  engine.StepFrames(1);
  engine::SceneObject* twin = engine.Instantiate(*rig);
  engine.StepFrames(1);
  // Both quakes draw (in step, so they add up); removing the copy leaves the original's wave.
  EXPECT_NEAR(Wave().amplitude, 2 * 0.008f, 1e-5f);
  engine.Remove(twin);
  EXPECT_NEAR(Wave().amplitude, 0.008f, 1e-5f);
}

}  // namespace
}  // namespace game::testing
