// What the screens cost a frame: the game logic of the HUD with an open success screen (the gauge
// done, waiting for the next button), and drawing the interface on the software renderer in the
// phone-sized window. Each is measured against the same game with the canvas switched off; the
// difference is the screens' share. Run them with
//   ./build/bench/vandrel_bench --benchmark_filter=Screens
#include <benchmark/benchmark.h>

#include "paired_draws.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/desktop/desktop_game.h"
#include "app/game_session.h"
#include "gameplay/game_play.h"
#include "platform/camera/camera.h"
#include "platform/content/asset_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"
#include "screens/succ_screen.h"
#include "screens/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::filesystem::path FreshFolder(const char* what) {
  static int counter = 0;
  auto folder = std::filesystem::temp_directory_path() /
                (std::string("vandrel-") + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(folder);
  return folder;
}

GameOptions ShippedGame(const std::filesystem::path& folder) {
  GameOptions options;
  options.dataDir = folder / "data";
  options.contentDir = engine::AssetStore::DefaultRoot();
  return options;
}

// Level 1 ready to play with the HUD alone, or passed with its success screen up and the gauge
// run over; the canvas on or off.
template <class Step>
bool ReachScreens(Step step, bool success, bool withUi) {
  for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) step();
  if (!GamePlay::Instance || !UIManager::Instance) return false;
  if (success) {
    GamePlay::Instance->GameSuccess();
    for (int i = 0; i < 120; ++i) step();  // the celebration, then the gauge
    if (!SuccScreen::Instance) return false;
  }
  UIManager::Instance->gameObject().SetActive(withUi);
  for (int i = 0; i < 5; ++i) step();
  return true;
}

void SetPrefs() { engine::Prefs::SetInt("Points", 40); }

void BM_ScreensFrameLogic(benchmark::State& state) {
  const bool withUi = state.range(0) != 0;
  const auto folder = FreshFolder("screens-bench");
  {
    GameSession session(ShippedGame(folder));
    std::string error;
    if (!session.Start(error, SetPrefs)) return state.SkipWithError(error.c_str());
    if (!ReachScreens([&] { session.Frame(kFrame); }, true, withUi))
      return state.SkipWithError("the success screen did not open");
    for (auto _ : state) session.Frame(kFrame);
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(withUi ? "HUD + success screen" : "canvas off");
}
BENCHMARK(BM_ScreensFrameLogic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);

// The whole frame as drawn, each next to one with the canvas switched off: the HUD of a level in
// play, or the HUD with the success screen over it; over the lot, and without the 3D scene (the
// camera switched off), where the interface's share stands out of the noise most.
void BM_ScreensDraw(benchmark::State& state) {
  const bool withScene = state.range(0) != 0;
  const bool success = state.range(1) != 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto folder = FreshFolder("screens-draw-bench");
  {
    DesktopGame game;
    std::string error;
    if (!game.Open(ShippedGame(folder), error, true, SetPrefs)) return state.SkipWithError(error.c_str());
    const auto step = [&] {
      game.Frame(DesktopGame::kFrameSeconds);
      game.Present();
    };
    if (!ReachScreens(step, success, true)) return state.SkipWithError("the screens did not open");
    GamePlay::Instance->GameCamera->gameObject().SetActive(withScene);
    engine::SdlWindow& window = game.window();
    engine::GameObject& canvas = UIManager::Instance->gameObject();
    TimePairedDraws(
        state,
        [&] {
          game.renderer().DrawFrame(window.drawableWidth(), window.drawableHeight());
          game.renderer().Finish();
        },
        [&](bool on) { canvas.SetActive(on); });
    state.counters["widgets"] = static_cast<double>(engine::UiSystem::Current().DrawList().size());
    state.counters["draw_calls"] = game.renderer().stats().drawCalls;
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(std::string(success ? "HUD + success screen" : "HUD in play") + (withScene ? " over the lot" : ", no scene"));
}
BENCHMARK(BM_ScreensDraw)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
