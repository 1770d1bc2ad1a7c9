// Logic and physics of one headless frame of the boss fight: level 6 of the pack played by its
// replay script. The walk in and the intro run untimed; the frames of the fight (the boss
// walking, punching and running its special attacks, the hero shooting and striking) are
// timed. The scene starts anew after 60 s of fight (not timed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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
#define BP_BENCH_CONTENT_DIR "content"
#endif

namespace {

constexpr int kFightStart = 1100;  // the intro is over and the boss fights
constexpr int kFightEnd = kFightStart + 3600;

void BM_BossFightFrame(benchmark::State& state) {
  engine::Engine engine{engine::EngineSettings{"", false}};
  bench::InstallHeadlessGame(engine);
  engine::ContentPack pack;
  std::string err;
  std::vector<platform::ScriptEvent> events;
  if (!pack.Open(engine, BP_BENCH_CONTENT_DIR, &err) ||
      !platform::LoadInputScript(std::string(BP_BENCH_CONTENT_DIR) + "/replays/level-06.txt",
                                 events, &err)) {
    state.SkipWithError(err.c_str());
  } else {
    engine::Screen::SetSize(1280, 720);
    engine::SetPictureDue(false);
    std::unique_ptr<platform::ScriptPlayer> script;
    int frame = kFightEnd;
    for (auto _ : state) {
      if (frame == kFightEnd) {
        state.PauseTiming();
        engine::input::Reset();
        game::GlobalValue::levelPlaying = 6;
        if (!pack.LoadScene("Playing")) {
          state.SkipWithError("the content pack's Playing scene did not load");
          break;
        }
        script = std::make_unique<platform::ScriptPlayer>(events);
        for (frame = 0; frame < kFightStart; ++frame) {
          script->Feed(frame);
          engine.Frame(1 / 60.0);
        }
        state.ResumeTiming();
      }
      script->Feed(frame++);
      engine.Frame(1 / 60.0);
    }
    engine::SetPictureDue(true);
  }
  engine::audio::SetBackend(nullptr);
  engine::log::SetConsole(true);
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
