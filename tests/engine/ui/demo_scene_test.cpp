/*
 * Builds the widgets demo scene from the content pack in a real engine and checks that taps, mouse
 * clicks and the space key change one counter, whose count then shows in a label, a bar and a
 * radial fill. Tests send raw input events at a widget's screen centre, then step frames so that
 * the scene reacts before they check it. Input, screen size, pointers and the draw list outlive a
 * test, while the engine and pack are new for each one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_demo.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

class UiDemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(BP_CONTENT_DIR "/scenes/widgets_demo.json"))
      GTEST_SKIP() << "no widgets demo scene in the content pack";
    input::Reset();
    Screen::SetSize(1280, 720);
    InstallRender(engine);
    InstallInput(engine);
    InstallUi(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
    // Built directly: the scene need not be in the pack's build list for this test.
    ASSERT_TRUE(pack.BuildScene("widgets_demo"));
    // Non-fatal, so all the pack's problems are reported rather than just the first.
    for (auto& p : pack.Problems()) ADD_FAILURE() << p.Text();
    counter = engine.FindFirst<UiDemoCounter>();
    ASSERT_NE(counter, nullptr);
    // CentreOf reads ScreenRect as it stands, so a frame runs before any test asks for a position.
    engine.StepFrames(1);
  }
  void TearDown() override {
    input::Reset();
    ui::ResetPointers();
    DrawList::Current().Clear();
  }
  Vec2 CentreOf(const char* path) {
    SceneObject* o = engine.FindObject("Canvas")->Find(path);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE does not stop the test, so a missing path falls back to an empty rectangle and the
    // point (0, 0).
    const UiRect r = o ? o->GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void Tap(Vec2 p, int touch = 1) {
    input::TouchEvent(touch, TouchPhase::Began, p);
    engine.StepFrames(1);
    input::TouchEvent(touch, TouchPhase::Ended, p);
    // The click arrives with the release, and the extra frame lets its effects reach the widgets.
    engine.StepFrames(2);
  }
  Engine engine;
  ContentPack pack;
  UiDemoCounter* counter = nullptr;
};

TEST_F(UiDemoSceneTest, ButtonsCountAndShowTheCount) {
  Tap(CentreOf("Plus"));
  EXPECT_EQ(counter->count, 1);
  Tap(CentreOf("PlusFive"));
  EXPECT_EQ(counter->count, 6);
  Tap(CentreOf("Locked/LockedButton"));  // inside a group that is not interactable
  EXPECT_EQ(counter->count, 6);
  input::MouseButton(true, CentreOf("Half"));
  engine.StepFrames(1);
  input::MouseButton(false, CentreOf("Half"));
  engine.StepFrames(1);
  EXPECT_EQ(counter->count, 5);
  // Down and up both arrive before a frame runs, yet the press must still count once: 5 becomes 6.
  input::KeyEvent(kKeySpace, true);
  input::KeyEvent(kKeySpace, false);
  engine.StepFrames(2);
  EXPECT_EQ(counter->count, 6);
  EXPECT_EQ(counter->label->text, "Presses: 6");
  EXPECT_FLOAT_EQ(counter->bar->value, 0.6f);
  EXPECT_FLOAT_EQ(counter->radial->fillAmount, 0.6f);
}

TEST_F(UiDemoSceneTest, TwoHoldButtonsAtOnce) {
  input::TouchEvent(1, TouchPhase::Began, CentreOf("HoldLeft"));
  input::TouchEvent(2, TouchPhase::Began, CentreOf("HoldRight"));
  engine.StepFrames(1);
  EXPECT_EQ(counter->message, "Holding left");
  EXPECT_FALSE(counter->label->Owner()->ActiveSelf());
  input::TouchEvent(1, TouchPhase::Ended, CentreOf("HoldLeft"));
  engine.StepFrames(1);
  EXPECT_EQ(counter->message, "Presses");
  // The right button is still held, so releasing the left one must not bring the label back.
  EXPECT_FALSE(counter->label->Owner()->ActiveSelf());
  input::TouchEvent(2, TouchPhase::Ended, CentreOf("HoldRight"));
  engine.StepFrames(1);
  EXPECT_TRUE(counter->label->Owner()->ActiveSelf());
}

TEST_F(UiDemoSceneTest, DrawsEveryWidget) {
  // Drops what the frame in SetUp drew, so the counts below start from nothing.
  DrawList::Current().Clear();
  engine.StepFrames(1);
  int texts = 0, images = 0, radial = 0;
  for (const DrawItem& item : DrawList::Current().Items()) {
    if (item.kind == DrawItem::Kind::Text) ++texts;
    if (item.kind == DrawItem::Kind::Image) ++images;
    if (item.fill == FillMethod::Radial360) ++radial;
  }
  EXPECT_GE(texts, 10);
  EXPECT_GE(images, 2);
  EXPECT_EQ(radial, 0);  // an empty radial fill draws nothing
}

}  // namespace
}  // namespace engine
