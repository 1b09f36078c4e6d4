// Loading a level, and one frame of play with every vehicle driving, on the real game session.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_session.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/scratch_dir.h"

namespace {

// A fresh game on the 40-entity lot of bench/fixtures (4 cars, a bulldozer, 30 walls...).
struct BusyLot {
  BusyLot() {
    engine::Debug::SetEcho(false);
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir.path();
    options.contentDir = engine::AssetStore::DefaultRoot();
    options.levelFile = std::filesystem::path(VANDREL_BENCH_FIXTURES) / "busy_lot.json";
    session = std::make_unique<GameSession>(options);
    std::string error;
    if (!session->Start(error)) throw std::runtime_error(error);
    if (!session->RunUntilReady(1.0 / 60)) throw std::runtime_error("the busy lot did not get ready to play");
    for (int i = 0; i < 10; ++i) session->Frame(1.0 / 60);
  }
  // Straight runs up each vehicle's lane, without drawing.
  void Drive() {
    for (const auto& v : GamePlay::Instance->Level->Vehicles) {
      const engine::Vector3 p = v->RoutePoints[0];
      v->RoutePoints.resize(1);
      for (int i = 1; i <= 40; ++i) v->RoutePoints.push_back(p + engine::Vector3{0, 0, i * 0.35f});
      v->OnEndDrawRoute();
    }
  }
  const enginetest::ScratchDir dataDir{"bench-level"};
  std::unique_ptr<GameSession> session;
};

void BM_LoadLevel(benchmark::State& state) {
  BusyLot lot;
  GamePlay& game = *GamePlay::Instance;
  for (auto _ : state) {
    game.ResetGame(false);  // clone the level template and Init it
    state.PauseTiming();
    lot.session->Frame(1.0 / 60);  // the old clone goes at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEveryVehicleDriving(benchmark::State& state) {
  BusyLot lot;
  lot.Drive();
  int frames = 0;
  for (auto _ : state) {
    lot.session->Frame(1.0 / 60);
    if (++frames == 80) {  // the runs are about to end: rewind and drive again
      state.PauseTiming();
      for (const auto& v : GamePlay::Instance->Level->Vehicles)
        if (!v->Moving) {
          state.SkipWithError(("\"" + v->gameObject().name() + "\" stopped: the lot is not what this measures").c_str());
          return;
        }
      // Rewind as a touch on a marker does: everything slides back, poles go down.
      for (const auto& v : GamePlay::Instance->Level->Vehicles) v->MoveBack();
      GamePlay::Instance->Level->Restore();
      for (int i = 0; i < 40; ++i) lot.session->Frame(1.0 / 60);
      lot.Drive();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithEveryVehicleDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
