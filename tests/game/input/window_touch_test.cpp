// Fingers on a real SDL window (dummy video driver) reach the content's on-screen buttons at
// any window shape: the events go through SDL's own queue and renderer mapping like a phone's.
#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/input/controller_input.h"
#include "platform/sdl/sdl_window.h"
#include "world.h"

namespace game::testing {
namespace {

struct WindowShape {
  const char* name;
  int width, height;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failure shows 844x390 rather than the struct's raw bytes.
void PrintTo(const WindowShape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

class WindowTouchTest : public World, public ::testing::WithParamInterface<WindowShape> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::input::Reset();
    engine::ui::ResetPointers();
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetFullScreen(false);
    engine::InstallInput(engine);
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    platform::WindowOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.software = true;
    o.vsync = false;
    std::string error;
    if (!window.Open(o, &error)) GTEST_SKIP() << "no window on the dummy driver: " << error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
    ASSERT_TRUE(pack.BuildScene("ControlsSandbox"));
    controls = engine.FindObject("Controls");
    ASSERT_NE(controls, nullptr);
    for (int i = 0; i < 240 && !Playing(); ++i) Step(1);
    ASSERT_TRUE(Playing());
    Step(30);  // landed
    ASSERT_TRUE(Hero()->isGrounded());
  }
  void TearDown() override {
    engine::input::Reset();
    engine::ui::ResetPointers();
    engine::Screen::SetSize(1280, 720);
  }

  static bool Playing() {
    GameManager* gm = GameManager::Instance.Get();
    // Play has begun once the in-game menu's opening has let the hero move.
    return gm && gm->State == GameState::Playing && gm->Player && gm->Player->isPlaying;
  }
  static Player* Hero() { return GameManager::Instance->Player.Get(); }
  engine::Vec3 HeroAt() const { return Hero()->Owner()->Position(); }

  // Frames as the window runs them: events pumped, the game stepped, the picture drawn.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      window.PumpEvents();
      engine.StepFrames(1);
      window.Draw(engine::DrawList::Current());
    }
  }

  // A finger event at the window position where the on-screen button `path` is shown, in
  // the 0..1 window coordinates a touch screen reports.
  void Finger(Uint32 type, SDL_FingerID id, const std::string& path) {
    engine::SceneObject* o = controls->Find(path);
    ASSERT_NE(o, nullptr) << path;
    const engine::UiRect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    int wx = 0, wy = 0;
    // The rectangle is in the renderer's logical units, so its centre has to go through SDL's
    // scale and borders. With a 1280x720 logical size letterboxed in a 640x480 window, the scale
    // is 0.5 with 60-pixel bars above and below: (1000, 600) becomes (500, 360), sent as 0.78125,
    // 0.75.
    SDL_RenderLogicalToWindow(window.Renderer(), r.x + r.w / 2, r.y + r.h / 2, &wx, &wy);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.Window(), &ww, &wh);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(wx) / ww;
    e.tfinger.y = static_cast<float>(wy) / wh;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(window.Window());
    // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative value on error. The
    // event then waits in the queue until the next Step pumps it.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  platform::SdlWindow window;
  engine::ContentPack pack;
  engine::SceneObject* controls = nullptr;
};

TEST_P(WindowTouchTest, HoldRightAndTapJumpRunAndJump) {
  auto* input = controls->GetComponent<ControllerInput>();
  ASSERT_NE(input, nullptr);
  const engine::Vec3 start = HeroAt();

  // No matching up event is sent until the end of the test, so finger 1 counts as held through the
  // whole jump.
  Finger(SDL_FINGERDOWN, 1, "Direction/Right");
  Step(20);
  EXPECT_TRUE(input->isMoveRight);
  const engine::Vec3 running = HeroAt();
  EXPECT_GT(running.x, start.x + 0.5f);

  // A second finger taps jump while the first still holds right.
  Finger(SDL_FINGERDOWN, 2, "ActionButtons/JumpButtons/Jump");
  // A single frame, so the upward speed is read right after take-off, before gravity can use it
  // up.
  Step(1);
  EXPECT_GT(Hero()->velocity.y, 0);
  Finger(SDL_FINGERUP, 2, "ActionButtons/JumpButtons/Jump");
  Step(10);
  EXPECT_FALSE(Hero()->isGrounded());
  EXPECT_GT(HeroAt().y, start.y + 0.5f);
  // Compared with the position before the jump, not the start, so this proves the run went on in
  // the air.
  EXPECT_GT(HeroAt().x, running.x);
  EXPECT_TRUE(input->isMoveRight);

  Finger(SDL_FINGERUP, 1, "Direction/Right");
  Step(2);
  EXPECT_FALSE(input->isMoveRight);
}

// Against the 16:9 layout (1.78), 844x390 is wider (2.16) while 1280x800 (1.6) and 640x480 (1.33)
// are taller, so borders on either axis are covered. The names become test name suffixes, where
// GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowTouchTest,
                         ::testing::Values(WindowShape{"Phone844x390", 844, 390},
                                           WindowShape{"Wide1280x800", 1280, 800},
                                           WindowShape{"Old640x480", 640, 480},
                                           WindowShape{"Matching1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
