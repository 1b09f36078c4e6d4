// The shipped levels played from their reference solutions, as `vandrel --headless --solve` plays
// them: each level on its own, and the whole set in a row.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "shipped_levels.h"
#include "tests/support/scratch_dir.h"

namespace {

// Plays one level with the profile in `dataDir`; false (with the reason on the state) when it did
// not solve.
bool Solve(benchmark::State& state, const std::string& name, const std::filesystem::path& dataDir, double& gameSeconds) {
  const leveltest::SolveOutcome outcome = leveltest::SolveInProcess(leveltest::LevelFile(name), dataDir);
  if (outcome.exitCode != 0) {
    state.SkipWithError((name + " did not solve: " + outcome.report.dump()).c_str());
    return false;
  }
  gameSeconds += outcome.report.value("seconds", 0.0);
  return true;
}

void BM_SolveLevel(benchmark::State& state, const std::string& name) {
  double gameSeconds = 0;
  for (auto _ : state) {
    const enginetest::ScratchDir dir("solve-bench");
    if (!Solve(state, name, dir.path(), gameSeconds)) return;
  }
  state.counters["run_game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

void BM_SolveAllLevels(benchmark::State& state) {
  const std::vector<std::string> names = leveltest::BundleLevelNames();
  double gameSeconds = 0;
  for (auto _ : state) {
    const enginetest::ScratchDir dir("solve-bench");
    for (const std::string& name : names)
      if (!Solve(state, name, dir.path(), gameSeconds)) return;
  }
  state.counters["levels"] = static_cast<double>(names.size());
  state.counters["run_game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const std::string& name : leveltest::BundleLevelNames())
    benchmark::RegisterBenchmark(("BM_SolveLevel/" + name).c_str(), BM_SolveLevel, name)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SolveAllLevels", BM_SolveAllLevels)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
