// The earthquake as the player sees it: a drawn frame under the wave differs from the frame
// without it, and once the quake's Duration has passed the frames are identical again.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/camera_play_shake.h"
#include "game/game_kinds.h"
#include "platform/sdl/sdl_window.h"

namespace game::testing {
namespace {

// A texture of vertical stripes, so that any sideways slide of a row shows.
std::shared_ptr<engine::Sprite> StripeSprite() {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = 16;
  t->pixels.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Four bytes per pixel, rows stored one after another.
      uint8_t* p = &t->pixels[(y * 16 + x) * 4];
      // Stripes are two pixels wide: columns 0 and 1 are light, 2 and 3 dark, 4 light again. All
      // rows are alike, so a row shifted sideways by a whole period of four would look unchanged.
      const bool light = (x / 2) % 2 == 0;
      p[0] = light ? 240 : 30, p[1] = light ? 200 : 60, p[2] = light ? 90 : 120, p[3] = 255;
    }
  auto s = std::make_shared<engine::Sprite>();
  s->texture = t;
  s->w = s->h = 16;
  return s;
}

class EarthquakeFrameTest : public ::testing::Test {
 protected:
  // The image effects switch is global and outlives the engine, so its old value is saved before
  // being forced on and the destructor puts it back. With the switch off a quake is created
  // disabled and the frames would never differ.
  EarthquakeFrameTest()
      : engine(engine::EngineSettings{"", false}),
        hadEffects(engine::Application::ImageEffectsSupported()) {
    engine::log::SetConsole(false);
    engine::Application::SetImageEffectsSupported(true);
    engine::screen_effects::Clear();
    engine::Screen::SetSize(320, 180);
    engine::InstallRender(engine);
    RegisterGameKinds();
    engine::SceneObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->isMain = true;
    cam->backgroundColor = engine::Color::Black();
    camObj->AddComponent<CameraPlay>();
    engine::SceneObject* wall = engine.CreateObject("Stripes");
    auto* sr = wall->AddComponent<engine::SpriteRenderer>();
    sr->sprite = StripeSprite();
    sr->tiled = true;
    sr->size = {12, 8};
  }
  ~EarthquakeFrameTest() override {
    engine::screen_effects::Clear();
    engine::Application::SetImageEffectsSupported(hadEffects);
    engine::log::SetConsole(true);
  }
  // Advances the game by 1/60 s, draws the resulting list in software and returns the 320 × 180
  // pixels row by row, so two frames compare with a plain ==. Each call moves time on, so calls
  // made only to pass time count too.
  std::vector<uint32_t> Frame() {
    engine.Frame(1 / 60.0);
    canvas.Draw(engine::DrawList::Current());
    std::vector<uint32_t> px;
    px.reserve(320 * 180);
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) px.push_back(canvas.Pixel(x, y));
    return px;
  }

  engine::Engine engine;
  bool hadEffects;
  platform::SoftwareCanvas canvas{320, 180};
};

TEST_F(EarthquakeFrameTest, TheWaveShowsWhileItRunsAndLeavesNoTraceAfterwards) {
  const std::vector<uint32_t> still = Frame();
  // Two quiet frames must match first; otherwise a later difference could come from something
  // other than the wave.
  EXPECT_EQ(Frame(), still);
  CameraPlay::EarthQuakeShake(0.5f);
  EXPECT_NE(Frame(), still);
  for (int i = 0; i < 20; ++i) Frame();
  // This is frame 22 of the quake, about 0.37 s into its 0.5 s.
  EXPECT_NE(Frame(), still);
  for (int i = 0; i < 12; ++i) Frame();
  // Frame 35, about 0.58 s in, is past the end, so even one pixel still displaced fails here.
  EXPECT_EQ(Frame(), still);
}

}  // namespace
}  // namespace game::testing
