// The play picture at several screen shapes: the camera keeps its height and widens or narrows
// with the screen, and the on-screen controls stay in the corners, big enough for a thumb and
// clear of each other.
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "world.h"

namespace game::testing {
namespace {

// Runs the same layout checks on the content pack's control scene for several window shapes. A
// shape gives the window's pixels and the screen width expected from them; SetUp applies it before
// the scene is built and steps frames so that the rectangles are laid out. The tests then compare
// the camera view, the corner positions and the button rectangles with that screen. Screen, input
// and pointer state is global, so TearDown resets it for the tests that follow.
struct Shape {
  const char* name;
  int windowW, windowH;  // a real device's pixels
  int screenW;           // the screen width that follows at the reference height 720
};
// GoogleTest finds this by argument lookup and prints a failing case as, for example, 1024x768.
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.windowW << "x" << s.windowH;
}

constexpr float kThumb = 48;  // smallest touch target, in pixels of the 720 reference height

class ScreenShapesTest : public World, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    engine::input::Reset();
    engine::ui::ResetPointers();
    // Sets the reference height of 720 first; the window shape then changes only the width, so
    // 1024 by 768 gives 960 by 720.
    engine::Screen::SetSize(1280, 720);
    engine::Screen::FollowWindowShape(GetParam().windowW, GetParam().windowH);
    engine::InstallInput(engine);
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    // A failed assertion here ends SetUp and GoogleTest skips the test body, so the tests can rely
    // on an opened pack and a non-null controls pointer.
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
    ASSERT_TRUE(pack.BuildScene("ControlsSandbox"));
    controls = engine.FindObject("Controls");
    ASSERT_NE(controls, nullptr);
    engine.StepFrames(2);
  }
  void TearDown() override {
    engine::Screen::FollowWindowShape(0, 0);
    engine::input::Reset();
    engine::ui::ResetPointers();
  }

  engine::UiRect Rect(const std::string& path) {
    engine::SceneObject* o = controls->Find(path);
    EXPECT_NE(o, nullptr) << path;
    // A missing path has already been recorded as a failure; the empty rectangle lets the test go
    // on without a null access.
    return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UiRect{};
  }
  // Every button shown now, with its path under the controls.
  void Buttons(engine::SceneObject* o, const std::string& path,
               std::vector<std::pair<std::string, engine::UiRect>>& out) {
    for (engine::SceneObject* c : o->Children()) {
      // Skips the whole subtree, since children of a hidden object are not shown either.
      if (!c->ActiveInHierarchy()) continue;
      // Builds the same kind of path that Find takes, such as Direction/Right, so the hit test can
      // look the object up again.
      const std::string p = path.empty() ? c->Name() : path + "/" + c->Name();
      if (c->GetComponent<engine::Button>())
        out.emplace_back(p, c->GetComponent<engine::RectTransform>()->ScreenRect());
      // Descends below buttons too, so a button nested in another one is listed as well.
      Buttons(c, p, out);
    }
  }

  engine::ContentPack pack;
  engine::SceneObject* controls = nullptr;
};

TEST_P(ScreenShapesTest, ScreenKeepsItsHeightAndTakesTheShape) {
  EXPECT_EQ(engine::Screen::Height(), 720);
  EXPECT_EQ(engine::Screen::Width(), GetParam().screenW);
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  const engine::Bounds2 view = cam->ViewBounds();
  const float tall = view.max.y - view.min.y, wide = view.max.x - view.min.x;
  // orthographicSize is half the view height, hence the factor 2.
  EXPECT_FLOAT_EQ(tall, 2 * cam->orthographicSize);
  // The cast keeps the division from being done in integers: 1024 / 768 must be 1.333, not 1.
  EXPECT_NEAR(wide / tall, static_cast<float>(GetParam().windowW) / GetParam().windowH, 1e-3f);
}

TEST_P(ScreenShapesTest, ControlsStayInTheCorners) {
  const float w = static_cast<float>(engine::Screen::Width()), h = 720;
  const engine::UiRect pad = Rect("Direction"), actions = Rect("ActionButtons");
  EXPECT_FLOAT_EQ(pad.x, 0);
  // Screen y grows downwards, so the bottom edge is y + h and has to land on 720.
  EXPECT_FLOAT_EQ(pad.y + pad.h, h);
  EXPECT_FLOAT_EQ(actions.x + actions.w, w);
  EXPECT_FLOAT_EQ(actions.y + actions.h, h);
  // Touching edges are allowed; only a real overlap fails.
  EXPECT_LE(pad.x + pad.w, actions.x) << "the pad and the action buttons overlap";
  const engine::UiRect pause = Rect("Pause");
  EXPECT_NEAR(pause.x + pause.w / 2, w / 2, 0.5f);
  EXPECT_LT(pause.y + pause.h, h / 2);
}

TEST_P(ScreenShapesTest, EveryButtonIsThumbSizedOnScreenAndHitAtItsCentre) {
  std::vector<std::pair<std::string, engine::UiRect>> buttons;
  Buttons(controls, "", buttons);
  // Without this minimum, an empty list would pass the loop below with nothing checked.
  ASSERT_GE(buttons.size(), 6u);  // the pad's arrows, jump, the attacks and pause
  const float w = static_cast<float>(engine::Screen::Width()), h = 720;
  for (const auto& [path, r] : buttons) {
    SCOPED_TRACE(path);
    EXPECT_GE(r.w, kThumb);
    EXPECT_GE(r.h, kThumb);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, w);
    EXPECT_LE(r.y + r.h, h);
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    engine::Button* hit = engine::ui::ButtonAt(centre);
    ASSERT_NE(hit, nullptr);
    // Comparing owners catches a button that lies under another one: the hit at its centre would
    // then belong to the other object.
    EXPECT_EQ(hit->Owner(), controls->Find(path));
  }
}

// The last number is 720 * windowW / windowH: 720 * 1024 / 768 = 960, 720 * 1920 / 1080 = 1280 and
// 720 * 2340 / 1080 = 1560.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{"Tablet4by3", 1024, 768, 960},
                                           Shape{"Wide16by9", 1920, 1080, 1280},
                                           Shape{"Phone19p5by9", 2340, 1080, 1560}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
