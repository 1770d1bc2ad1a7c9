// The desktop window on SDL's dummy video driver (no display needed): a picture that fills
// any window shape, F12,
// focus loss, and input through the window's own event pump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

namespace in = engine::input;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetFullScreen(false);
    in::Reset();
    engine::InstallRender(eng);
    WindowOptions o;
    o.width = 640;
    o.height = 480;  // 4:3 window for a 16:9 reference screen
    o.software = true;
    o.vsync = false;
    std::string err;
    if (!window.Open(o, &err)) GTEST_SKIP() << "no window on the dummy driver: " << err;
  }
  void TearDown() override {
    in::Reset();
    engine::Screen::SetSize(1280, 720);
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }

  engine::Engine eng{engine::EngineSettings{"", false}};
  SdlWindow window;
};

TEST_F(WindowTest, PictureFillsTheWindowAndScreenshot) {
  engine::SceneObject* cam = eng.CreateObject("cam");
  cam->SetPosition({0, 0, -10});
  auto* c = cam->AddComponent<engine::Camera>();
  c->backgroundColor = {1, 0, 0, 1};
  eng.Frame(1 / 60.0);
  window.Draw(engine::DrawList::Current());
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(window.Drawer().ReadPixels(w, h, px));
  // No bars: the screen keeps its height and narrows to the window's 4:3 (960 × 720).
  EXPECT_EQ(engine::Screen::Width(), 960);
  EXPECT_EQ(engine::Screen::Height(), 720);
  EXPECT_EQ(engine::Screen::ReferenceWidth(), 1280);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(px[0], 255);
  const size_t last = (static_cast<size_t>(h - 1) * w + (w - 1)) * 4;
  EXPECT_EQ(px[last], 255);  // the camera's colour reaches the far corner
  const std::string path = ::testing::TempDir() + "/window_shot.png";
  std::string err;
  EXPECT_TRUE(window.Drawer().SavePng(path, &err)) << err;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  window.Present();
}

TEST_F(WindowTest, F12AsksForAScreenshotAndIsNotGameInput) {
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  Push(Key(SDL_KEYDOWN, SDLK_k));
  EXPECT_TRUE(window.PumpEvents());
  in::BeginFrame();
  EXPECT_TRUE(window.TakeScreenshotRequest());
  EXPECT_FALSE(window.TakeScreenshotRequest());  // once per press
  EXPECT_FALSE(in::GetKey(engine::kKeyF12));
  EXPECT_TRUE(in::GetKey(engine::kKeyK));
}

TEST_F(WindowTest, FocusLossPausesAndReleasesHeldKeys) {
  Push(Key(SDL_KEYDOWN, SDLK_RIGHT));
  window.PumpEvents();
  in::BeginFrame();
  ASSERT_TRUE(in::GetKey(engine::kKeyRightArrow));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window.Window());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  window.PumpEvents();
  in::BeginFrame();
  EXPECT_TRUE(window.Paused());
  EXPECT_FALSE(in::GetKey(engine::kKeyRightArrow));  // no key stays stuck while away
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  window.PumpEvents();
  EXPECT_FALSE(window.Paused());
}

TEST_F(WindowTest, QuitEventClosesTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(window.PumpEvents());
}

}  // namespace
}  // namespace platform
