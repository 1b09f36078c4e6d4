// Drawing a busy lot of 40 entities at the phone-sized window in an offscreen GL context (Mesa's
// llvmpipe here: a software renderer; a GPU is far faster). Run it with
//   SDL_VIDEODRIVER=offscreen ./build/bench/vandrel_render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/desktop/desktop_game.h"
#include "framework/game.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/content/asset_store.h"
#include "platform/render/render_world.h"

namespace {

// 40 entities: ground, 4 walls, 4 cars, 4 bays, 2 bulldozers, 12 coins, 7 blocks, 6 poles.
constexpr const char* kBusyLevel = R"({
  "format": "level/1",
  "ground": [{"center": [0, 0], "size": [12, 20]}],
  "walls": [
    {"center": [0, 10.5], "size": [13, 1]}, {"center": [0, -10.5], "size": [13, 1]},
    {"center": [-6.5, 0], "size": [1, 20]}, {"center": [6.5, 0], "size": [1, 20]}
  ],
  "cars": [
    {"id": "red", "color": "Red", "pos": [-4.5, -8]}, {"id": "blue", "color": "Blue", "pos": [-1.5, -8]},
    {"id": "green", "color": "Green", "pos": [1.5, -8]}, {"id": "yellow", "color": "Yellow", "pos": [4.5, -8]}
  ],
  "goals": [
    {"id": "bayRed", "color": "Red", "pos": [4.5, 8]}, {"id": "bayBlue", "color": "Blue", "pos": [1.5, 8]},
    {"id": "bayGreen", "color": "Green", "pos": [-1.5, 8]}, {"id": "bayYellow", "color": "Yellow", "pos": [-4.5, 8]}
  ],
  "bulldozers": [{"id": "dozerA", "pos": [-4.5, 3]}, {"id": "dozerB", "pos": [4.5, 3]}],
  "coins": [
    {"pos": [-4, -3]}, {"pos": [-2.5, -3]}, {"pos": [-1, -3]}, {"pos": [1, -3]}, {"pos": [2.5, -3]}, {"pos": [4, -3]},
    {"pos": [-4, 5.5]}, {"pos": [-2.5, 5.5]}, {"pos": [-1, 5.5]}, {"pos": [1, 5.5]}, {"pos": [2.5, 5.5]}, {"pos": [4, 5.5]}
  ],
  "blocks": [
    {"id": "b1", "pos": [-3, 0]}, {"id": "b2", "pos": [-2, 0]}, {"id": "b3", "pos": [-1, 0]}, {"id": "b4", "pos": [0, 0]},
    {"id": "b5", "pos": [1, 0]}, {"id": "b6", "pos": [2, 0]}, {"id": "b7", "pos": [3, 0]}
  ],
  "poles": [
    {"group": 1, "pos": [-3, -1.5]}, {"group": 1, "pos": [-1, -1.5]}, {"group": 1, "pos": [1, -1.5]},
    {"group": 2, "pos": [3, -1.5]}, {"group": 2, "pos": [-3, 1.5]}, {"group": 2, "pos": [3, 1.5]}
  ]
})";

struct BusyLot {
  std::filesystem::path folder;
  std::unique_ptr<DesktopGame> game;
  std::string error;

  BusyLot() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    folder = std::filesystem::temp_directory_path() / ("vandrel-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "busy.json") << kBusyLevel;
    GameOptions options;
    options.dataDir = folder / "data";
    options.contentDir = engine::AssetStore::DefaultRoot();
    options.levelFile = folder / "busy.json";
    game = std::make_unique<DesktopGame>();
    if (!game->Open(options, error, true)) return;
    for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) Step();
  }
  ~BusyLot() {
    game.reset();
    GGame::Game::Reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }
  void Step() {
    game->Frame(DesktopGame::kScreenshotFrameSeconds);
    game->renderer().Finish();
    game->Present();
  }
};

BusyLot& Lot() {
  static BusyLot lot;
  return lot;
}

void ReportScene(benchmark::State& state, const DesktopGame& game) {
  const auto& stats = const_cast<DesktopGame&>(game).renderer().stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_casters"] = stats.shadowCasters;
  state.counters["renderers"] = static_cast<double>(engine::RenderWorld::Current().renderers().size());
}

// The renderer alone: the frame's draw queue, shadow map, scene and interface, until the GPU is
// done. Still: nothing moves, so the shadow map of the frame before still holds. Moving: a car
// shifts every frame, so the shadow map is drawn again too.
void DrawBusyLot(benchmark::State& state, bool moving) {
  BusyLot& lot = Lot();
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
  BusyLot& lot = Lot();
  if (!lot.ready()) return state.SkipWithError(("the busy lot did not start: " + lot.error).c_str());
  for (auto _ : state) lot.Step();
  ReportScene(state, *lot.game);
}
BENCHMARK(BM_GameFrameBusyLot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
