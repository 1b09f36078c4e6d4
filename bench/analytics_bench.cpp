// One analytics event recorded on the main thread, as the game sends it: the catalogue's call into
// the SDK, the event's JSON and its committed append to the durable queue (and, with an uploader,
// its wake-up). Reports the median and 99th percentile of single events as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/backend/services/analytics_uploader.h"
#include "platform/core/engine.h"
#include "platform/services/scripted_document_source.h"
#include "platform/services/services.h"
#include "remote/analytics_wrapper.h"

namespace {

void BM_AnalyticsEvent(benchmark::State& state) {
  const bool uploader = state.range(0) != 0;
  // On the data disk, not in memory: the cost is the commit reaching the file.
  const char* base = std::getenv("VANDREL_BENCH_DIR");
  const std::filesystem::path dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                                    ("vandrel-bench-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::vector<double> micros;
  {
    engine::Engine engine;
    engine::ServiceDrivers drivers;
    drivers.dataDir = dir;
    drivers.eventQueue = std::make_unique<engine::EventQueue>();
    std::string error;
    if (!drivers.eventQueue->Open(dir / engine::EventQueue::kFileName, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (uploader) {
      // A collector that refuses: the uploader backs off while events keep coming.
      engine::UploaderSettings settings;
      settings.address = "http://127.0.0.1:9/";
      settings.queueFile = dir / engine::EventQueue::kFileName;
      auto worker = std::make_unique<engine::AnalyticsUploader>(settings);
      drivers.onEventQueued = [w = worker.get()] { w->Wake(); };
      drivers.workers.push_back(std::move(worker));
    }
    engine::Services::Install(std::move(drivers));
    int level = 1;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      AnalyticsWrapper::OnProgressionComplete(level++);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEvent)->ArgName("uploader")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
