// The game's own memory apart from the driver's, on the busy lot of bench/fixtures (bench/compare.sh
// runs both):
//   vandrel_memory_probe_desktop    the game in a hidden window, a car moving for 300 frames
//   vandrel_memory_probe_headless   the game without one (and, as the runner, without the desktop's
//                                   libraries), every vehicle driving for 300 frames
// and prints, as JSON, in megabytes: the peak resident memory of the process; for the game, the
// driver and the C and C++ runtimes (which serve both) the most heap each had in use, what it still
// held at the end of play, and the code and data of their libraries resident then, the window
// still open (for the game also its own program and modules alone); and the memory of no file
// beside the heap then (thread stacks, the driver's compiled code, the allocator's own). With
// `--files` it lists on stderr, largest first, each file resident then with its owner.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/game_session.h"
#include "busy_lot.h"
#ifdef VANDREL_PROBE_DESKTOP
#include "app/desktop/desktop_game.h"
#include "platform/backend/sdl/gl_window.h"
#endif
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "heap_accounting.h"
#include "mappings.h"
#include "platform/core/log.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 300;

bool Ready() { return GamePlay::Instance && GamePlay::Instance->IsStageReady(); }

// What is in memory while the game still plays: closing the window unloads the driver's own module.
struct AtEnd {
  memoryprobe::HeapFigures heap;
  memoryprobe::ResidentMemory resident;
};

AtEnd Measure() { return {memoryprobe::Heap(), memoryprobe::Resident()}; }

#ifdef VANDREL_PROBE_DESKTOP
bool Play(const GameOptions& options, AtEnd& end, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The driver is what a hidden window with a GL context loads, opened alone as the window floor
  // opens it: the game's own modules (the services') load while the game opens its window.
  memoryprobe::BeginDriverLoading();
  engine::WindowSettings hidden;
  hidden.hidden = true;
  engine::GlWindow floor;
  const bool driverLoaded = engine::OpenGlWindow(hidden, floor, error);
  memoryprobe::EndDriverLoading();  // while the window is open: closing it unloads the GL libraries
  if (!driverLoaded) return false;
  engine::CloseGlWindow(floor);
  DesktopGame game;
  if (!game.Open(options, error, true)) return false;
  for (int i = 0; i < 600 && !Ready(); ++i) game.Frame(kFrame), game.Present();
  if (!Ready()) return (error = "the busy lot never got ready"), false;
  engine::Transform& car = GamePlay::Instance->Level->Vehicles.front()->transform();
  const engine::Vector3 start = car.position();
  for (int i = 0; i < kFrames; ++i) {
    car.SetPosition(start + engine::Vector3{0, 0, 0.01f * static_cast<float>(i % 100)});
    game.Frame(kFrame);
    game.Present();
  }
  end = Measure();
  return true;
}
constexpr const char* kMode = "desktop";
#else
bool Play(GameOptions options, AtEnd& end, std::string& error) {
  options.headless = true;
  GameSession session(options);
  if (!session.Start(error)) return false;
  for (int i = 0; i < 600 && !Ready(); ++i) session.Frame(kFrame);
  if (!Ready()) return (error = "the busy lot never got ready"), false;
  for (int i = 0; i < 10; ++i) session.Frame(kFrame);  // the level's vehicles start
  bench::DriveEveryVehicle();
  for (int i = 0; i < kFrames; ++i) session.Frame(kFrame);
  end = Measure();
  return true;
}
constexpr const char* kMode = "headless";
#endif

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void ListFiles(std::vector<memoryprobe::ResidentMemory::File> files) {
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  const char* names[] = {"game", "runtime", "driver"};
  for (const auto& f : files) std::fprintf(stderr, "%8.2f MB  %-7s  %s\n", Megabytes(f.bytes), names[f.owner], f.path.c_str());
}

void Report(const char* mode, const AtEnd& end, bool listFiles) {
  const memoryprobe::HeapFigures heap = memoryprobe::Heap();
  const memoryprobe::ResidentMemory& resident = end.resident;
  if (listFiles) ListFiles(resident.each);
  const char* names[] = {"game", "runtime", "driver"};
  std::printf("{\"mode\": \"%s\", \"peak_resident_mb\": %.1f", mode, Megabytes(memoryprobe::PeakResident()));
  for (int owner = 0; owner < memoryprobe::kOwners; ++owner) {
    std::printf(", \"%s\": {\"heap_peak_mb\": %.1f, \"heap_end_mb\": %.1f, \"libraries_mb\": %.1f", names[owner],
                Megabytes(heap.peak[owner]), Megabytes(end.heap.inUse[owner]), Megabytes(resident.files[owner]));
    if (owner == memoryprobe::kGame) std::printf(", \"program_mb\": %.1f", Megabytes(resident.program));
    std::printf("}");
  }
  size_t heapInUse = 0;
  for (size_t bytes : end.heap.inUse) heapInUse += bytes;
  const size_t other = resident.anonymous > heapInUse ? resident.anonymous - heapInUse : 0;
  std::printf(", \"other_anonymous_mb\": %.1f}\n", Megabytes(other));
}

}  // namespace

int main(int argc, char** argv) {
  const bool listFiles = argc > 1 && std::strcmp(argv[1], "--files") == 0;
  engine::Debug::SetEcho(false);
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vandrel-memory-probe-" + std::to_string(::getpid()));
  std::string error;
  AtEnd end;
  const bool played = Play(bench::BusyLotOptions(dataDir), end, error);
  std::filesystem::remove_all(dataDir);
  if (!played) {
    std::fprintf(stderr, "vandrel_memory_probe: %s\n", error.c_str());
    return 1;
  }
  Report(kMode, end, listFiles);
  return 0;
}
