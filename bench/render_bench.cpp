// Drawing the busy lot of bench/fixtures (43 entities: 4 cars, a bulldozer, 30 walls...) in the
// phone-sized window, in an offscreen GL context unless a video driver is chosen (Mesa's llvmpipe
// here: a software renderer; a GPU is far faster). Run them with
//   ./build/bench/vandrel_bench --benchmark_filter="Draw|GameFrame"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop/desktop_game.h"
#include "busy_lot.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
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
    const GameOptions options = bench::BusyLotOptions(folder.path() / "data");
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

// What the renderer did, on average over the iterations.
class SceneFigures {
 public:
  void Add(const engine::RenderStats& s) {
    drawCalls_ += s.drawCalls, triangles_ += s.triangles, shadowTriangles_ += s.shadowTriangles;
    redrawnPixels_ += s.redrawnPixels, windowPixels_ += s.windowPixels;
  }
  void Report(benchmark::State& state) const {
    const auto average = [](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
    state.counters["draw_calls"] = average(drawCalls_);
    state.counters["triangles"] = average(triangles_);
    state.counters["shadow_triangles"] = average(shadowTriangles_);
    state.counters["redrawn_pixels"] = average(redrawnPixels_);
    state.counters["window_pixels"] = average(windowPixels_);
    state.counters["renderers"] = static_cast<double>(engine::RenderWorld::Current().renderers().size());
  }

 private:
  double drawCalls_ = 0, triangles_ = 0, shadowTriangles_ = 0, redrawnPixels_ = 0, windowPixels_ = 0;
};

// A car of the lot shifted a little along its lane, back to its start after a unit.
class ShiftedCar {
 public:
  ShiftedCar() : car_(GamePlay::Instance->Level->Vehicles.front()->transform()), start_(car_.position()) {}
  ~ShiftedCar() { car_.SetPosition(start_); }
  void Step() { car_.SetPosition(start_ + engine::Vector3{0, 0, shift_ = shift_ > 1 ? 0 : shift_ + 0.01f}); }

 private:
  engine::Transform& car_;
  engine::Vector3 start_;
  float shift_ = 0;
};

// Plays `frame` once an iteration on the busy lot, a car shifting before each when `moving`,
// and reports what the renderer did.
template <class Frame>
void MeasureFrames(benchmark::State& state, bool moving, Frame&& frame) {
  DrawnBusyLot& lot = Lot();
  if (!lot.ready()) return state.SkipWithError(("the busy lot did not start: " + lot.error).c_str());
  ShiftedCar car;
  SceneFigures figures;
  for (auto _ : state) {
    if (moving) car.Step();
    frame(lot);
    figures.Add(lot.game->renderer().stats());
  }
  figures.Report(state);
}

// The renderer alone: the frame's draw queue, shadow map, scene and interface, until the GPU is
// done. Still: nothing moves, so the shadow map and the kept picture hold. Moving: a car shifts
// every frame, so both are drawn again around it.
void DrawBusyLot(DrawnBusyLot& lot) {
  engine::SdlWindow& window = lot.game->window();
  lot.game->renderer().DrawFrame(window.drawableWidth(), window.drawableHeight());
  lot.game->renderer().Finish();
}
void BM_DrawBusyLotStill(benchmark::State& state) { MeasureFrames(state, false, DrawBusyLot); }
void BM_DrawBusyLotMoving(benchmark::State& state) { MeasureFrames(state, true, DrawBusyLot); }
// The CPU time is the whole process's: the software renderer draws on threads of its own.
BENCHMARK(BM_DrawBusyLotStill)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DrawBusyLotMoving)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

// The camera nudged every frame, as a crash's shake does: the whole picture and shadow map are
// drawn again, as on a level's first frame.
void BM_DrawBusyLotWhole(benchmark::State& state) {
  DrawnBusyLot& lot = Lot();
  if (!lot.ready()) return state.SkipWithError(("the busy lot did not start: " + lot.error).c_str());
  engine::Transform& eye = engine::Camera::main()->transform();
  const engine::Vector3 start = eye.position();
  float nudge = 0;
  SceneFigures figures;
  for (auto _ : state) {
    eye.SetPosition(start + engine::Vector3{nudge = nudge > 0.05f ? 0 : nudge + 0.01f, 0, 0});
    DrawBusyLot(lot);
    figures.Add(lot.game->renderer().stats());
  }
  eye.SetPosition(start);
  figures.Report(state);
}
BENCHMARK(BM_DrawBusyLotWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

// A whole frame of the desktop game: events, the engine's frame, drawing and the buffer swap;
// in the moving one a car shifts every frame, as one does while the cars drive.
void GameFrame(DrawnBusyLot& lot) { lot.Step(); }
void BM_GameFrameBusyLot(benchmark::State& state) { MeasureFrames(state, false, GameFrame); }
void BM_GameFrameBusyLotMoving(benchmark::State& state) { MeasureFrames(state, true, GameFrame); }
BENCHMARK(BM_GameFrameBusyLot)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_GameFrameBusyLotMoving)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
