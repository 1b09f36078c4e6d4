// Drawing the busy lot of bench/fixtures (40 entities: 4 cars, a bulldozer, 30 walls...) in the
// phone-sized window, in an offscreen GL context unless a video driver is chosen (Mesa's llvmpipe
// here: a software renderer; a GPU is far faster). Run them with
//   ./build/bench/vandrel_bench --benchmark_filter="Draw|GameFrame"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop/desktop_game.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/content/asset_store.h"
#include "platform/render/render_world.h"
#include "tests/support/scratch_dir.h"

namespace {

struct DrawnBusyLot {
  const enginetest::ScratchDir folder{"render-bench"};
  std::unique_ptr<DesktopGame> game;
  std::string error;

  DrawnBusyLot() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameOptions options;
    options.dataDir = folder.path() / "data";
    options.contentDir = engine::AssetStore::DefaultRoot();
    options.levelFile = std::filesystem::path(VANDREL_BENCH_FIXTURES) / "busy_lot.json";
    game = std::make_unique<DesktopGame>();
    if (!game->Open(options, error, true)) return;
    for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) Step();
  }
  ~DrawnBusyLot() {
    game.reset();
  }
  bool ready() const { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }
  void Step() {
    game->Frame(DesktopGame::kFrameSeconds);
    game->renderer().Finish();
    game->Present();
  }
};

DrawnBusyLot& Lot() {
  static DrawnBusyLot lot;
  return lot;
}

void ReportScene(benchmark::State& state, DesktopGame& game) {
  const auto& stats = game.renderer().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_triangles"] = stats.shadowTriangles;
  state.counters["renderers"] = static_cast<double>(engine::RenderWorld::Current().renderers().size());
}

// The renderer alone: the frame's draw queue, shadow map, scene and interface, until the GPU is
// done. Still: nothing moves, so the shadow map of the frame before still holds. Moving: a car
// shifts every frame, so the shadow map is drawn again too.
void DrawBusyLot(benchmark::State& state, bool moving) {
  DrawnBusyLot& lot = Lot();
  if (!lot.ready()) return state.SkipWithError(("the busy lot did not start: " + lot.error).c_str());
  engine::SdlWindow& window = lot.game->window();
  engine::Transform& car = GamePlay::Instance->Level->Vehicles.front()->transform();
  const engine::Vector3 start = car.position();
  float shift = 0;
  for (auto _ : state) {
    if (moving) car.SetPosition(start + engine::Vector3{0, 0, shift = shift > 1 ? 0 : shift + 0.01f});
    lot.game->renderer().DrawFrame(window.drawableWidth(), window.drawableHeight());
    lot.game->renderer().Finish();
  }
  car.SetPosition(start);
  ReportScene(state, *lot.game);
}
void BM_DrawBusyLotStill(benchmark::State& state) { DrawBusyLot(state, false); }
void BM_DrawBusyLotMoving(benchmark::State& state) { DrawBusyLot(state, true); }
BENCHMARK(BM_DrawBusyLotStill)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawBusyLotMoving)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame of the desktop game: events, the engine's frame, drawing and the buffer swap.
void BM_GameFrameBusyLot(benchmark::State& state) {
  DrawnBusyLot& lot = Lot();
  if (!lot.ready()) return state.SkipWithError(("the busy lot did not start: " + lot.error).c_str());
  for (auto _ : state) lot.Step();
  ReportScene(state, *lot.game);
}
BENCHMARK(BM_GameFrameBusyLot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
