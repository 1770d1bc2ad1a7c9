// A small drawing fixture: an engine with the render module, a 320 × 180 screen (18 px per
// world unit with the default camera), a main camera at the origin and solid-colour sprites.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "platform/sdl/sdl_window.h"

namespace engine::testing {

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF,
                   kBlack = 0x000000FF;

// A texture of `w` × `h` pixels, each column taking colours[x * n / w] (RGBA packed).
inline std::shared_ptr<Texture> StripeTexture(int w, int h, std::vector<uint32_t> colours) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colours[static_cast<size_t>(x) * colours.size() / w];
      uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c >> 24, p[1] = (c >> 16) & 255, p[2] = (c >> 8) & 255, p[3] = c & 255;
    }
  return t;
}

// A one-unit sprite (16 px at 16 px per unit) over a whole texture, pivot at its centre.
inline std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture> t) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(t);
  s->w = s->texture->width;
  s->h = s->texture->height;
  return s;
}

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : engine(EngineSettings{"", false}) {
    Screen::SetSize(320, 180);
    SortingLayers::Set({"Background", "Default", "Front"});
    InstallRender(engine);
    camObj = engine.CreateObject("Camera");
    camObj->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->isMain = true;
    cam->backgroundColor = Color::Black();
  }
  ~RenderFixture() override {
    screen_effects::Clear();
    SortingLayers::Set({});
  }

  SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> s, Vec3 pos,
                            const char* layer = "Default", int order = 0) {
    SceneObject* o = engine.CreateObject(name);
    o->SetPosition(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  // Runs one frame and draws it.
  void Draw() {
    engine.Frame(1 / 60.0);
    canvas.Draw(DrawList::Current());
  }
  // Screen pixel of a world point.
  uint32_t At(float wx, float wy) {
    const Vec2 p = cam->WorldToScreen({wx, wy, 0});
    return canvas.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Engine engine;
  SceneObject* camObj = nullptr;
  Camera* cam = nullptr;
  platform::SoftwareCanvas canvas{320, 180};
};

}  // namespace engine::testing
