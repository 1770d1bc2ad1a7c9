// Parallax layers, the background blur swap and the splash scene's hand-over.
#include <cmath>

#include "engine/render/renderers.h"
#include "game/camera/back_ground_controller_x.h"
#include "game/camera/blur_background_x.h"
#include "game/camera/screen_effects/flash_scene.h"
#include "parallax_world.h"

namespace game::testing {
namespace {

// Checks scrolling by moving the camera, stepping frames and reading texture offsets back, so
// nothing is drawn. The parallax tests share one controller that takes its start position on the
// first frame, so a frame has to run before the camera moves. The blur test reuses that
// controller's object as the background to hide. The splash tests build their own scenes through a
// callback and count frames of 1/60 s against the delay.
TEST_F(ParallaxTest, LayerOffsetsAreTheCameraTravelTimesEachSpeed) {
  engine.StepFrames(1);
  EXPECT_EQ(bg->startPosX, 3.0f);
  struct Row {
    float cameraX;
    float bg, mg, fg;
  };
  // Travel 10, 30 and -20: the remainder keeps the sign of the travel.
  const Row rows[] = {{13, 0.1f, 0.3f, 0.7f}, {33, 0.3f, 0.9f, 0.1f}, {-17, -0.2f, -0.6f, -0.4f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cameraX);
    MoveCamera(r.cameraX);
    engine.StepFrames(1);
    // The rows fit speeds of 0.01, 0.03 and 0.07 per unit: travel 30 gives 0.3, 0.9 and 2.1, and
    // the last keeps only its remainder, 0.1.
    EXPECT_NEAR(Offset(0), r.bg, 1e-4f);
    EXPECT_NEAR(Offset(1), r.mg, 1e-4f);
    EXPECT_NEAR(Offset(2), r.fg, 1e-4f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layers[i]->material.textureOffset.y, 0.25f);
  }
  // A camera standing still leaves the layers where they are, whatever the time.
  const float still[3] = {Offset(0), Offset(1), Offset(2)};
  engine.StepFrames(300);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Offset(i), still[i]);
  EXPECT_EQ(BackGroundControllerX::LayerOffset(std::nanf(""), 1), 0.0f);
}

TEST_F(ParallaxTest, OnPhysicsStepsTheLayersMoveOnlyWhenAStepRuns) {
  bg->timeBase = Follow::FixedUpdate;
  bg->Midground = nullptr;  // an unset layer is skipped
  engine.StepFrames(1);
  // At time scale 0 frames still pass but no physics step does, so the camera's jump to 13 must
  // not reach the layers yet.
  engine::time::SetScale(0);
  MoveCamera(13);
  engine.StepFrames(5);
  EXPECT_EQ(Offset(0), 0.0f);
  engine::time::SetScale(1);
  engine.StepFrames(2);
  EXPECT_NEAR(Offset(0), 0.1f, 1e-4f);
  EXPECT_EQ(Offset(1), 0.0f);
}

TEST_F(ParallaxTest, TheBlurredCopyStandsInForTheBackground) {
  engine::SceneObject* blurred = engine.CreateObject("Blurred");
  auto* sr = blurred->AddComponent<engine::SpriteRenderer>();
  engine::SceneObject* paraRig = engine.CreateObject("Background Camera");
  auto* para = paraRig->AddComponent<engine::Camera>();
  auto* blur = engine.CreateObject("Blur")->AddComponent<BlurBackgroundX>();
  blur->sprite = sr;
  blur->paraCamera = para;
  engine::SceneObject* background = bg->Owner();
  engine.StepFrames(1);
  EXPECT_EQ(blur->backgroundObj.Get(), background);
  EXPECT_FALSE(blurred->ActiveSelf());
  EXPECT_EQ(para->depth, -0.5f);

  blur->TurnOn(true);
  EXPECT_TRUE(blurred->ActiveSelf());
  // The flag picks the depth: true lifts the camera to 1, false leaves it at -0.5.
  EXPECT_EQ(para->depth, 1.0f);
  EXPECT_FALSE(background->ActiveSelf());
  blur->TurnOff();
  blur->TurnOn(false);
  EXPECT_EQ(para->depth, -0.5f);
  blur->TurnOff();
  EXPECT_TRUE(background->ActiveSelf());

  engine::LogCapture log;
  blur->TurnOn(false);
  blur->ChangeColor({0, 0, 1, 0.5f}, 0.25f);
  EXPECT_TRUE(log.Has("ChangeColor"));
  // The 0.25 s blend takes 15 frames, so 20 run past its end and the colour must equal the target
  // exactly.
  engine.StepFrames(20);
  EXPECT_EQ(sr->material.color, (engine::Color{0, 0, 1, 0.5f}));
}

class SplashTest : public World {
 protected:
  SplashTest() {
    engine.Scenes().SetSceneList({"Logo", "Playing"});
    // Runs on each scene load and logs the name; only Logo gets a splash, so flash is null until
    // Logo loads.
    engine.Scenes().SetBuilder([this](const std::string& name, const auto&) {
      built.push_back(name);
      if (name == "Logo") {
        flash = engine.CreateObject("Splash")->AddComponent<FlashScene>();
        flash->sceneLoad = "Playing";
        flash->delay = 0.5f;
      }
      return true;
    });
  }
  std::vector<std::string> built;
  FlashScene* flash = nullptr;
};

TEST_F(SplashTest, HandsOverToItsSceneAfterTheDelay) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Logo"));
  // The 0.5 s delay is 30 frames, so after 29 loading must not have begun.
  engine.StepFrames(29);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Logo");
  EXPECT_EQ(flash->Loading(), nullptr);
  engine.StepFrames(10);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Playing");
  EXPECT_EQ(built, (std::vector<std::string>{"Logo", "Playing"}));
}

TEST_F(SplashTest, AnUnknownSceneIsAnErrorAndTheSplashStays) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Logo"));
  // Changed after the load but before the first frame, well ahead of the delay's end.
  flash->sceneLoad = "Nowhere";
  engine::LogCapture log;
  engine.StepFrames(60);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Logo");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace game::testing
