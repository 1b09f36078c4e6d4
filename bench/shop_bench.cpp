// What opening the shop costs in game logic: the frame that adds the "Skin" scene, builds its two
// pages of nine cells and puts the current skin's car on the stand, from the HUD's skin button
// on level 3 (headless: nothing is drawn). Each iteration opens the shop and closes it again; only
// the opening frame is timed. The first opening of a session is reported apart (first_ms): the
// main scene's ShopPreloader has read the shop's template and icons before it, so it should cost
// about what the later ones do. Run it with
//   ./build/bench/vandrel_bench --benchmark_filter=Shop
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/game_session.h"
#include "gameplay/game_play.h"
#include "platform/content/asset_store.h"
#include "platform/prefs/pref_store.h"
#include "shop/shop_screen.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_ShopOpen(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("vandrel-shop-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    GameOptions options;
    options.dataDir = folder / "data";
    options.contentDir = engine::AssetStore::DefaultRoot();
    GameSession session(options);
    std::string error;
    if (!session.Start(error, [] {
          engine::Prefs::SetInt("LevelNum", 3);
          engine::Prefs::SetString("UnlockedSkin", "3|5|7|12");
        }))
      return state.SkipWithError(error.c_str());
    for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) session.Frame(kFrame);
    if (!GamePlay::Instance) return state.SkipWithError("the game did not start");
    // Opens the shop and runs frames until it is built; the seconds that took.
    const auto open = [&] {
      const auto start = std::chrono::steady_clock::now();
      GamePlay::Instance->ShowSkinScene();
      for (int i = 0; i < 10 && !(ShopScreen::Instance && ShopScreen::Instance->IsBuilt()); ++i) session.Frame(kFrame);
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto close = [&] {
      GamePlay::Instance->CloseSkinScene();
      for (int i = 0; i < 3; ++i) session.Frame(kFrame);
    };
    state.counters["first_ms"] = open() * 1e3;
    close();
    for (auto _ : state) {
      state.SetIterationTime(open());
      if (!ShopScreen::Instance) return state.SkipWithError("the shop did not open");
      state.PauseTiming();
      close();
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShopOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace
