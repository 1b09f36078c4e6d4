// One preference write (its own committed transaction), with the two sync modes of the store.
// Reports the median and 99th percentile of single writes as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "tests/support/scratch_dir.h"

using namespace engine;

namespace {

void BM_PrefWrite(benchmark::State& state) {
  const auto sync = state.range(0) == 0 ? PrefSync::Normal : PrefSync::Full;
  // On a disk, not in memory: the cost is the commit reaching the file (TMPDIR picks the disk).
  const enginetest::ScratchDir dir("bench-prefs");
  PrefStore store;
  if (!store.Open(dir.path() / Prefs::kFileName, sync)) {
    state.SkipWithError("the store did not open");
    return;
  }
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store.SetInt(value % 2 ? "Coins" : "LevelNum", value);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++value;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  store.Close();
}
BENCHMARK(BM_PrefWrite)->ArgName("full_sync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
