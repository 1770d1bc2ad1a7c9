// Sprite throughput of the whole drawing path (sorting and culling into a frame, then SDL):
// 5,000 textured, alpha-blended 32 × 32 sprites at 1280 × 720 per frame, with the software
// renderer headless and with the accelerated renderer where one exists (SDL's offscreen video
// driver with OpenGL on EGL by default; set SDL_VIDEODRIVER=x11 to measure under Xvfb).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kSprites = 5000;

std::shared_ptr<engine::Sprite> BallSprite() {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = 32;
  t->pixels.resize(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &t->pixels[(y * 32 + x) * 4];
      const int dx = x - 16, dy = y - 16;
      const bool in = dx * dx + dy * dy < 15 * 15;
      p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(y * 8), p[2] = 200;
      p[3] = in ? 255 : 0;
    }
  auto s = std::make_shared<engine::Sprite>();
  s->texture = t;
  s->w = s->h = 32;
  // 72 screen pixels per unit at 720 px with size 5: 32 art pixels per 32 screen pixels.
  s->pixelsPerUnit = 72;
  return s;
}

// An engine with a camera and 5,000 sprites spread over the view.
struct Scene {
  engine::Engine engine{engine::EngineSettings{"", false}};
  Scene() {
    engine::Screen::SetSize(1280, 720);
    engine::InstallRender(engine);
    engine::SceneObject* cam = engine.CreateObject("Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->isMain = true;
    auto sprite = BallSprite();
    engine::random::Seed(1);
    for (int i = 0; i < kSprites; ++i) {
      engine::SceneObject* o = engine.CreateObject("s");
      o->SetPosition({engine::random::Range(-8.6f, 8.6f), engine::random::Range(-4.8f, 4.8f), 0});
      auto* r = o->AddComponent<engine::SpriteRenderer>();
      r->sprite = sprite;
      r->sortingOrder = i % 7;
    }
    engine.Frame(1 / 60.0);
  }
};

void BM_BuildFrameOnly(benchmark::State& state) {
  Scene scene;
  engine::RenderFrame f;
  for (auto _ : state) {
    engine::BuildRenderFrame(f);
    benchmark::DoNotOptimize(f.commands.data());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildFrameOnly)->Unit(benchmark::kMillisecond);

void BM_SoftwareHeadless(benchmark::State& state) {
  Scene scene;
  platform::SoftwareCanvas canvas(1280, 720);
  if (!canvas.Ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) canvas.Draw(engine::DrawList::Current());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftwareHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

// The benchmark picture drawn with plain SDL calls (no scene, no sorting), its texture made from
// the art's RGBA bytes as they are, or converted to `format` first.
class RawSdlPicture {
 public:
  explicit RawSdlPicture(SDL_Renderer* r, Uint32 format = SDL_PIXELFORMAT_RGBA32)
      : r_(r), rects_(kSprites) {
    auto sprite = BallSprite();
    std::vector<uint8_t> px(sprite->texture->pixels.size());
    SDL_ConvertPixels(32, 32, SDL_PIXELFORMAT_RGBA32, sprite->texture->pixels.data(), 32 * 4,
                      format, px.data(), 32 * 4);
    tex_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, 32, 32);
    SDL_UpdateTexture(tex_, nullptr, px.data(), 32 * 4);
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    engine::random::Seed(1);
    for (auto& rc : rects_)
      rc = {engine::random::Range(0, 1248), engine::random::Range(0, 688), 32, 32};
  }
  ~RawSdlPicture() {
    if (tex_) SDL_DestroyTexture(tex_);
  }
  void Frame(bool present) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (const SDL_Rect& rc : rects_) SDL_RenderCopy(r_, tex_, nullptr, &rc);
    if (present)
      SDL_RenderPresent(r_);
    else
      SDL_RenderFlush(r_);
  }

 private:
  SDL_Renderer* r_;
  SDL_Texture* tex_ = nullptr;
  std::vector<SDL_Rect> rects_;
};

void RawSdlFrames(benchmark::State& state, SDL_Renderer* r, bool present) {
  RawSdlPicture picture(r);
  for (auto _ : state) picture.Frame(present);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Our frames against the floor's in one run, software renderer: per iteration one frame of ours,
// one of the plain-SDL picture (art uploaded as its RGBA bytes) and one of the same picture with
// the texture in the format the drawer uploads in (the same copy loop as ours: the strict floor),
// in an order that turns every iteration, so that a busy machine slows all three alike.
// Counters: median milliseconds per frame of each; floorRatio = plain SDL / ours and
// sameFormatRatio = strict floor / ours (1: nothing over plain SDL); overNsPerSprite = ours over
// the strict floor per sprite (frame building and our calls).
void BM_SoftwareAgainstFloor(benchmark::State& state) {
  Scene scene;
  platform::SoftwareCanvas canvas(1280, 720);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  platform::SetRenderHints(nullptr);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  if (!canvas.Ok() || !r) {
    state.SkipWithError("no software renderer");
    if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    return;
  }
  {
    RawSdlPicture plain(r), strict(r, SDL_PIXELFORMAT_ARGB8888);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms[3];
    for (auto& v : ms) v.reserve(1 << 16);
    int turn = 0;
    for (auto _ : state) {
      for (int k = 0; k < 3; ++k) {
        const int which = (turn + k) % 3;
        const auto t0 = Clock::now();
        if (which == 0)
          canvas.Draw(engine::DrawList::Current());
        else
          (which == 1 ? plain : strict).Frame(false);
        ms[which].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      }
      turn = (turn + 1) % 3;
    }
    double med[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      if (ms[k].empty()) continue;
      std::nth_element(ms[k].begin(), ms[k].begin() + ms[k].size() / 2, ms[k].end());
      med[k] = ms[k][ms[k].size() / 2];
    }
    state.counters["ours_ms"] = med[0];
    state.counters["floor_ms"] = med[1];
    state.counters["sameFormat_ms"] = med[2];
    state.counters["floorRatio"] = med[0] > 0 ? med[1] / med[0] : 0;
    state.counters["sameFormatRatio"] = med[0] > 0 ? med[2] / med[0] : 0;
    state.counters["overNsPerSprite"] = (med[0] - med[2]) * 1e6 / kSprites;
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
BENCHMARK(BM_SoftwareAgainstFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture with plain SDL calls (no scene, no sorting): the floor under our overhead on
// a machine as loaded as this one is right now.
void BM_RawSdlSoftware(benchmark::State& state) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  platform::SetRenderHints(nullptr);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  RawSdlFrames(state, r, false);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
BENCHMARK(BM_RawSdlSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hidden window with the accelerated renderer on SDL's offscreen driver; closed on scope exit.
struct AcceleratedTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool videoUp = false;
  // False (and the benchmark skipped with the reason) when the machine has no such renderer.
  bool Open(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      return false;
    }
    videoUp = true;
    window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    platform::SetRenderHints(nullptr);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) state.SkipWithError("no accelerated renderer on this machine");
    return renderer != nullptr;
  }
  ~AcceleratedTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// The same picture with plain SDL calls on the accelerated renderer: the floor for the GPU path.
void BM_RawSdlAccelerated(benchmark::State& state) {
  AcceleratedTarget t;
  if (!t.Open(state)) return;
  RawSdlFrames(state, t.renderer, true);
}
BENCHMARK(BM_RawSdlAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Accelerated(benchmark::State& state) {
  AcceleratedTarget t;
  if (!t.Open(state)) return;
  Scene scene;
  {
    platform::SdlDrawer drawer(t.renderer);
    state.SetLabel(drawer.DriverName() + " on " + SDL_GetCurrentVideoDriver());
    for (auto _ : state) {
      drawer.DrawScene(engine::DrawList::Current());
      SDL_RenderPresent(t.renderer);
    }
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Accelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
