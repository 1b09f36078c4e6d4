// One engine frame over many live objects, and over many running routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

using namespace engine;

namespace {

// The smallest useful Update, so the time measured is mostly the engine's own cost per object.
class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * Time::deltaTime(); }
};

class Waiter : public Component {
 public:
  int ticks = 0;
  // Never finishes: it suspends once per pass, so the routines started on it stay live for the
  // whole measurement.
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await Wait::NextFrame();
    }
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("o")->AddComponent<Spinner>();
  // One untimed step keeps first-frame work out of the figure.
  e.Step(1.0 / 60.0);
  for (auto _ : state) e.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
  Engine e;
  auto* host = GameObject::Create("host")->AddComponent<Waiter>();
  // The routines share one host and its counter, so the load is many coroutines rather than many
  // components.
  for (int i = 0; i < state.range(0); ++i) host->StartRoutine(host->Loop());
  e.Step(1.0 / 60.0);
  for (auto _ : state) e.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
