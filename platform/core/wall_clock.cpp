#include "platform/core/wall_clock.h"

#include <ctime>
#include <optional>

#include "platform/core/engine.h"

namespace engine {
namespace {

struct VirtualClock : EngineModule {
  explicit VirtualClock(Engine&) {}
  std::optional<LocalTime> start;
  double startUnscaled = 0;
};

}  // namespace

LocalTime WallClock::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff: the zone's offset at that moment, daylight saving included.
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  return LocalTime(sinceEpoch + std::chrono::seconds(local.tm_gmtoff));
}

LocalTime WallClock::Now() {
  Engine* engine = Engine::CurrentOrNull();
  const VirtualClock* clock = engine ? engine->FindModule<VirtualClock>() : nullptr;
  if (!clock || !clock->start) return SystemNow();
  const double elapsed = engine->time().unscaledTime - clock->startUnscaled;
  return *clock->start + std::chrono::milliseconds(static_cast<long long>(elapsed * 1000.0));
}

void WallClock::SetVirtual(LocalTime start) {
  Engine& engine = Engine::Current();
  VirtualClock& clock = engine.GetModule<VirtualClock>();
  clock.start = start;
  clock.startUnscaled = engine.time().unscaledTime;
}

double WallClock::SecondsBetween(LocalTime from, LocalTime to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace engine
