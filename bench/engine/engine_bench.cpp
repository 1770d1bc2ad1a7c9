// Engine core costs: one frame of a populated scene, copying a template, resuming routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

using namespace engine;

class Spinner : public Component {
 public:
  float angle = 0;
  void OnUpdate() override { angle += time::Delta(); }
};

class Holder : public Component {
 public:
  std::vector<ObjectRef> refs;
  int value = 0;
};

class Waiter : public Component {
 public:
  int wakes = 0;
  // Never finishes: each resume counts once and suspends again, so a started routine costs one
  // wake per frame for as long as it lives.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++wakes;
    }
  }
};

// 5,000 objects of which 1,000 carry a per-frame component.
void BM_FrameOf5000Objects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 5000; ++i) {
    SceneObject* o = engine.CreateObject("o");
    // One object in five gets an update to run; the Holders only add to the scene's size, as they
    // override nothing.
    if (i % 5 == 0)
      o->AddComponent<Spinner>();
    else
      o->AddComponent<Holder>();
  }
  // One frame off the clock, so work done once for new objects stays out of the figure.
  engine.Frame(1 / 60.0);
  for (auto _ : state) engine.Frame(1 / 60.0);
  state.SetLabel("goal < 0.1 ms per frame");
}
BENCHMARK(BM_FrameOf5000Objects)->Unit(benchmark::kMicrosecond);

// A 50-object template with 10 references into itself.
void BM_CopyTemplate50(benchmark::State& state) {
  Engine engine;
  SceneObject* tpl = engine.CreateTemplate("T");
  std::vector<SceneObject*> nodes{tpl};
  // Each node takes up to three children: nodes 1 to 3 hang under the root, 4 to 6 under node 1,
  // and node 49 under node 16.
  for (int i = 1; i < 50; ++i) nodes.push_back(engine.CreateObject("n", nodes[(i - 1) / 3]));
  auto* h = tpl->AddComponent<Holder>();
  // Picks nodes 1, 5, 9 and so on up to 37, all inside the template.
  for (int i = 0; i < 10; ++i) h->refs.push_back(nodes[i * 4 + 1]);
  for (int i = 1; i < 50; i += 7) nodes[i]->AddComponent<Spinner>();
  for (auto _ : state) {
    SceneObject* c = engine.Instantiate(*tpl, {}, Quat::Identity());
    benchmark::DoNotOptimize(c);
    // Deleting the copy is not timed, and doing it each time keeps the scene from growing.
    state.PauseTiming();
    engine.Remove(c);
    engine.FlushRemovals();
    state.ResumeTiming();
  }
  state.SetLabel("goal < 50 us per copy");
}
BENCHMARK(BM_CopyTemplate50)->Unit(benchmark::kMicrosecond);

// Resuming 10,000 routines that each wait one frame.
void BM_Resume10000Routines(benchmark::State& state) {
  Engine engine;
  SceneObject* o = engine.CreateObject("o");
  std::vector<Waiter*> ws;
  for (int i = 0; i < 100; ++i) ws.push_back(o->AddComponent<Waiter>());
  // Each of the 100 components runs 100 routines. The routines use their Waiter's members, so the
  // component has to outlive them.
  for (int i = 0; i < 10000; ++i) ws[i % 100]->StartRoutine(ws[i % 100]->Loop());
  engine.Frame(1 / 60.0);
  for (auto _ : state) engine.Frame(1 / 60.0);
  state.SetLabel("goal < 0.5 ms per frame (frame cost included)");
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
