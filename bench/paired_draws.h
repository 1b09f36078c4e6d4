#pragma once
// What one part of the picture adds to drawing a frame, on a machine busy with other work: frames
// with the part, each next to a frame without it. The time shown is the frame with the part; the
// counters give what the part adds as the median and the least of the differences between
// neighbouring frames, which other work disturbs least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// `draw()` draws one frame and waits for it; `show(bool)` switches the part on or off.
template <class Draw, class Show>
void TimePairedDraws(benchmark::State& state, Draw draw, Show show) {
  using Clock = std::chrono::steady_clock;
  const auto timed = [&draw] {
    const auto start = Clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  std::vector<double> added;
  double emptyLeast = 1e9, fullLeast = 1e9;
  for (auto _ : state) {
    show(false);
    const double empty = timed();
    show(true);
    const double full = timed();
    state.SetIterationTime(full / 1000);
    added.push_back(full - empty);
    emptyLeast = std::min(emptyLeast, empty);
    fullLeast = std::min(fullLeast, full);
  }
  if (added.empty()) return;
  std::nth_element(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(added.size() / 2), added.end());
  state.counters["ui_ms_median"] = added[added.size() / 2];
  state.counters["ui_ms_least"] = fullLeast - emptyLeast;
  state.counters["empty_ms_least"] = emptyLeast;
}
