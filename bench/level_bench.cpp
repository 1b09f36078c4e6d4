// Loading a level, one frame of play with every vehicle driving, and what the route hint adds to
// a drag, on the real game session.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/game_session.h"
#include "busy_lot.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/route_hint.h"
#include "gameplay/vehicle.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "tests/support/scratch_dir.h"

namespace {

// A fresh game on the busy lot.
struct BusyLot {
  BusyLot() {
    engine::Debug::SetEcho(false);
    GameOptions options = bench::BusyLotOptions(dataDir.path());
    options.headless = true;
    session = std::make_unique<GameSession>(options);
    std::string error;
    if (!session->Start(error)) throw std::runtime_error(error);
    if (!session->RunUntilReady(1.0 / 60)) throw std::runtime_error("the busy lot did not get ready to play");
    for (int i = 0; i < 10; ++i) session->Frame(1.0 / 60);
  }
  const enginetest::ScratchDir dataDir{"bench-level"};
  std::unique_ptr<GameSession> session;
};

// The level file's entities: every element of its lists (ground pieces, walls, cars, goals...).
int EntitiesInLevelFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  const std::optional<engine::Json> level = text ? engine::ParseJson(*text) : std::nullopt;
  int count = 0;
  if (level && level->is_object())
    for (const auto& [key, value] : level->items())
      if (value.is_array()) count += static_cast<int>(value.size());
  return count;
}

void BM_LoadLevel(benchmark::State& state) {
  BusyLot lot;
  GamePlay& game = *GamePlay::Instance;
  for (auto _ : state) {
    game.ResetGame(false);  // clone the level template and Init it
    state.PauseTiming();
    lot.session->Frame(1.0 / 60);  // the old clone goes at the end of the frame
    state.ResumeTiming();
  }
  state.counters["entities"] = EntitiesInLevelFile(bench::BusyLotFile());
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameWithEveryVehicleDriving(benchmark::State& state) {
  BusyLot lot;
  bench::DriveEveryVehicle();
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
      bench::DriveEveryVehicle();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithEveryVehicleDriving)->Unit(benchmark::kMicrosecond);

// The route hint's work as a finger draws: the obstacles taken when the press begins a route
// (once per route), then each new point looked at against the busy lot's walls and crates and the
// line's and lane's colours painted again. Items are route points: a drag adds at most one a frame.
void BM_RouteHintDrawing(benchmark::State& state) {
  BusyLot lot;
  const Vandrel::Game::Level& level = *GamePlay::Instance->Level;
  const Vandrel::Game::Vehicle& vehicle = *level.Vehicles.front();
  Vandrel::Game::RouteHint* hint = vehicle.RouteLineHint.Get();
  if (!hint) {
    state.SkipWithError("the route line has no hint");
    return;
  }
  // A zig-zag over the whole lot, 200 points 0.2 apart, through walls and round them.
  std::vector<engine::Vector3> route;
  for (int i = 0; i < 200; ++i) route.push_back({4.5f * std::sin(i * 0.05f), 0.1f, -8 + i * 0.08f});
  std::vector<engine::Vector3> drawn;
  for (auto _ : state) {
    hint->Begin(vehicle, level);
    drawn.clear();
    for (const engine::Vector3& p : route) {
      drawn.push_back(p);
      hint->Show(drawn);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(route.size()));
}
BENCHMARK(BM_RouteHintDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
