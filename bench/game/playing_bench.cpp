// Logic and physics of one headless frame of the Playing scene (level 1, or BP_BENCH_LEVEL):
// the hero runs right and jumps once a second; no picture is due, as in a headless run without
// screenshots. The scene starts anew every 20 s of play (not timed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "game/core/global_value.h"
#include "headless_game.h"
#include "platform/headless/input_script.h"

#ifndef BP_BENCH_CONTENT_DIR
// Used when the build defines no directory; being relative, it depends on where the benchmark is
// started.
#define BP_BENCH_CONTENT_DIR "content"
#endif

namespace {

// In frames: 20 s at 60 per second. It is both the length of the script and the point where the
// scene is loaded again.
constexpr int kCycle = 1200;

std::vector<platform::ScriptEvent> RunAndJump() {
  using A = platform::ScriptEvent::Action;
  std::vector<platform::ScriptEvent> events;
  // Never released, so the hero keeps running until the cycle ends.
  events.push_back({20, A::Press, engine::input::KeyCodeByName("Right")});
  const int space = engine::input::KeyCodeByName("Space");
  // Jumps start at frames 60, 120 and so on up to 1140, with Space held for 12 frames, or 0.2 s.
  // Events are added in rising frame order.
  for (int f = 60; f < kCycle; f += 60) {
    events.push_back({f, A::Press, space});
    events.push_back({f + 12, A::Release, space});
  }
  return events;
}

void BM_PlayingHeadlessFrame(benchmark::State& state) {
  engine::Engine engine{engine::EngineSettings{"", false}};
  bench::InstallHeadlessGame(engine);
  engine::ContentPack pack;
  std::string err;
  const char* level = std::getenv("BP_BENCH_LEVEL");
  if (pack.Open(engine, BP_BENCH_CONTENT_DIR, &err)) {
    engine::Screen::SetSize(1280, 720);
    engine::SetPictureDue(false);
    const std::vector<platform::ScriptEvent> events = RunAndJump();
    std::unique_ptr<platform::ScriptPlayer> script;
    int frame = kCycle;
    for (auto _ : state) {
      if (frame == kCycle) {
        state.PauseTiming();
        engine::input::Reset();
        game::GlobalValue::levelPlaying = level ? std::atoi(level) : 1;
        if (!pack.LoadScene("Playing")) {
          state.SkipWithError("the content pack's Playing scene did not load");
          break;
        }
        script = std::make_unique<platform::ScriptPlayer>(events);
        frame = 0;
        state.ResumeTiming();
      }
      script->Feed(frame++);
      engine.Frame(1 / 60.0);
    }
    engine::SetPictureDue(true);
  } else {
    state.SkipWithError(err.c_str());
  }
  engine::audio::SetBackend(nullptr);
  engine::log::SetConsole(true);
}
BENCHMARK(BM_PlayingHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
