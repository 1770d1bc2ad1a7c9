// The windowed run one frame at a time on SDL's dummy video driver: the frame count ends it,
// a window in the background advances nothing, and a quit request ends it after its frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/session.h"
#include "app/window_loop.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"

namespace app {
namespace {

using R = WindowLoop::StepResult;

class WindowLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Application::ResetQuit();
    engine::input::Reset();
    engine::Screen::SetSize(1280, 720);
    engine::InstallInput(eng);
    engine::InstallRender(eng);
    engine::audio::InstallAudio(eng);
    o.software = true;
    o.windowWidth = 320;
    o.windowHeight = 180;
  }
  void TearDown() override {
    engine::audio::SetBackend(nullptr);
    engine::Application::ResetQuit();
    engine::input::Reset();
  }
  // Opens the loop (the dummy driver always has a window).
  bool Open(WindowLoop& loop) {
    std::string err;
    if (loop.Open(&err)) return true;
    ADD_FAILURE() << err;
    return false;
  }
  static void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  Options o;
  engine::Engine eng{engine::EngineSettings{"", false}};
  Session s{o, nullptr, {}, {}, false};
};

TEST_F(WindowLoopTest, TheFrameCountEndsTheRunAndNothingStepsAfter) {
  o.frames = 3;
  WindowLoop loop(o, eng, s, "");
  if (!Open(loop)) return;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.Step(), R::Drew) << i;
  EXPECT_EQ(loop.Step(), R::Ended);
  EXPECT_EQ(loop.Step(), R::Ended);
  EXPECT_EQ(eng.Time().frameCount, 3u);
  EXPECT_EQ(loop.Finish(), 0);
}

TEST_F(WindowLoopTest, InTheBackgroundNothingAdvancesUntilTheFocusComesBack) {
  WindowLoop loop(o, eng, s, "");
  if (!Open(loop)) return;
  ASSERT_EQ(loop.Step(), R::Drew);
  const auto frames = eng.Time().frameCount;
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(loop.Step(), R::Paused);
  EXPECT_EQ(loop.Step(), R::Paused);
  EXPECT_EQ(eng.Time().frameCount, frames);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(loop.Step(), R::Drew);
  EXPECT_EQ(eng.Time().frameCount, frames + 1);
}

TEST_F(WindowLoopTest, AQuitRequestEndsTheRunAfterItsFrame) {
  WindowLoop loop(o, eng, s, "");
  if (!Open(loop)) return;
  ASSERT_EQ(loop.Step(), R::Drew);
  engine::Application::Quit();
  EXPECT_EQ(loop.Step(), R::Ended);
  EXPECT_EQ(eng.Time().frameCount, 2u);  // the frame that saw the request was played
  EXPECT_EQ(loop.Step(), R::Ended);
  EXPECT_EQ(eng.Time().frameCount, 2u);
}

}  // namespace
}  // namespace app
