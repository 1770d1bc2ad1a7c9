// The whole Playing frame of the shipped level (every layer and the interface) at 1280 × 720,
// drawn with the software renderer headless and with the accelerated one, and the same frame
// under a full-screen earthquake wave (its added cost is the difference between the two).
// BP_BENCH_LEVEL=N picks another level; BP_BENCH_SHOTS=DIR saves each case's picture there.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "engine/render/screen_effects.h"
#include "engine/render/world_target.h"
#include "game/core/global_value.h"
#include "headless_game.h"
#include "platform/headless/input_script.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_window.h"

#ifndef BP_BENCH_CONTENT_DIR
// Applies only when the build does not define the directory, and is relative to the working
// directory the benchmark is started from.
#define BP_BENCH_CONTENT_DIR "content"
#endif

namespace {

// The Playing scene after two seconds of running right: the camera has moved into the level.
struct Playing {
  // The engine is declared before the pack that is opened on it, so on destruction the pack goes
  // first.
  engine::Engine engine{engine::EngineSettings{"", false}};
  engine::ContentPack pack;
  // Stays false when the constructor returns early; both runners check it before they draw.
  bool ok = false;
  Playing() {
    bench::InstallHeadlessGame(engine);
    std::string err;
    if (!pack.Open(engine, BP_BENCH_CONTENT_DIR, &err)) return;
    engine::Screen::SetSize(1280, 720);
    engine::SetWorldPixelsPerUnit(pack.PixelsPerUnit());
    const char* level = std::getenv("BP_BENCH_LEVEL");
    // Set before the scene is loaded. A value that is not a number becomes 0 through atoi.
    game::GlobalValue::levelPlaying = level ? std::atoi(level) : 1;
    if (!pack.LoadScene("Playing")) return;
    std::vector<platform::ScriptEvent> events;
    platform::LoadInputScript(std::string(BP_BENCH_CONTENT_DIR) + "/scripts/run_right.txt", events,
                              &err);
    platform::ScriptPlayer script(events);
    // Each input is fed before the frame with the same number. The 150 frames of 1/60 s make 2.5 s
    // of play; the timed loops never advance the engine after this, so they measure drawing alone.
    for (int f = 0; f < 150; ++f) {
      script.Feed(f);
      engine.Frame(1 / 60.0);
    }
    ok = true;
  }
  // Also runs when loading failed, because the constructor returns normally. It resets settings
  // that live outside this object, so they do not carry over into the next case.
  ~Playing() {
    engine::screen_effects::Clear();
    engine::audio::SetBackend(nullptr);
    engine::SetWorldPixelsPerUnit(0);
  }
};

enum class Mode { Plain, Quake, Turned };

// A quake of a fortieth of the screen's height, three waves high, rolling every frame; or the
// view turned by a shake's few degrees.
int Effect(Mode mode) {
  // Static because the callback runs after this function has returned. It also keeps its value
  // from one case to the next.
  static float phase = 0;
  // 0 stands for "no effect added", and the runners skip Remove for it.
  if (mode == Mode::Plain) return 0;
  return engine::screen_effects::Add([mode](engine::ScreenEffectState& e) {
    // Moves on with every call of the callback: at 0.3 a call, the sine of the turned view repeats
    // after about 21 calls and swings between -3 and 3.
    phase += 0.3f;
    if (mode == Mode::Quake)
      e.wave = {0.025f, 3, phase};
    else
      e.angle = 3 * std::sin(phase);
  });
}

// Indexed by the numeric value of Mode, so the order must match the enum.
const char* kModeNames[] = {"plain", "earthquake", "turned"};

// For example, "out", "software" and Mode::Quake give out/playing_software_earthquake.png.
std::string ShotPath(const char* dir, const char* renderer, Mode mode) {
  return std::string(dir) + "/playing_" + renderer + "_" + kModeNames[static_cast<int>(mode)] +
         ".png";
}

void Software(benchmark::State& state, Mode mode) {
  Playing p;
  if (!p.ok) {
    state.SkipWithError("the content pack's Playing scene did not load");
    return;
  }
  // Same size as the screen set in Playing.
  platform::SoftwareCanvas canvas(1280, 720);
  const int id = Effect(mode);
  for (auto _ : state) canvas.Draw(engine::DrawList::Current());
  // Saved after the loop, so writing the file is not part of the measured time.
  if (const char* dir = std::getenv("BP_BENCH_SHOTS"))
    canvas.SavePng(ShotPath(dir, "software", mode), nullptr);
  if (id) engine::screen_effects::Remove(id);
  // A rate counter is divided by the elapsed time: 250 iterations in 2 s show as 125.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayingSoftware(benchmark::State& state) {
  Software(state, Mode::Plain);
}
BENCHMARK(BM_PlayingSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayingSoftwareEarthquake(benchmark::State& state) {
  Software(state, Mode::Quake);
}
BENCHMARK(BM_PlayingSoftwareEarthquake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayingSoftwareTurned(benchmark::State& state) {
  Software(state, Mode::Turned);
}
BENCHMARK(BM_PlayingSoftwareTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

void Accelerated(benchmark::State& state, Mode mode) {
  // The last argument 0 keeps a driver already chosen in the environment. It has to come before
  // the video subsystem starts, which is when SDL reads it.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    // This inner scope ends the scene's life before the video subsystem is shut down below.
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    platform::SetRenderHints(nullptr);
    // A failed window also leaves the renderer null, so one check further down covers both.
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    Playing p;
    if (!r) {
      state.SkipWithError("no accelerated renderer on this machine");
    } else if (!p.ok) {
      state.SkipWithError("the content pack's Playing scene did not load");
    } else {
      SDL_RenderSetLogicalSize(r, 1280, 720);
      platform::SdlDrawer drawer(r);
      state.SetLabel(drawer.DriverName() + " on " + SDL_GetCurrentVideoDriver());
      const int id = Effect(mode);
      int shot = 0;
      for (auto _ : state) {
        drawer.DrawScene(engine::DrawList::Current());
        // The counter limits saving to the first pass of a run. The picture is taken before the
        // present because SDL does not guarantee the back buffer's content afterwards.
        if (const char* dir = std::getenv("BP_BENCH_SHOTS"); dir && !shot++)
          drawer.SavePng(ShotPath(dir, "accelerated", mode), nullptr);
        SDL_RenderPresent(r);
      }
      if (id) engine::screen_effects::Remove(id);
    }
    // The drawer, which uses this renderer, has already gone out of scope. The renderer is
    // destroyed before its window.
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayingAccelerated(benchmark::State& state) {
  Accelerated(state, Mode::Plain);
}
// Wall time also counts waiting for the graphics driver, which CPU time would miss.
BENCHMARK(BM_PlayingAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayingAcceleratedEarthquake(benchmark::State& state) {
  Accelerated(state, Mode::Quake);
}
BENCHMARK(BM_PlayingAcceleratedEarthquake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayingAcceleratedTurned(benchmark::State& state) {
  Accelerated(state, Mode::Turned);
}
BENCHMARK(BM_PlayingAcceleratedTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
