/*
 * Provides the game's local time, either the system's or a chosen start that moves on with the
 * engine. SetVirtual stores the start and the engine's unscaled time in a VirtualClock module; Now
 * looks that module up on the current engine and adds the time elapsed since, or falls back to
 * SystemNow. FormatLocalTime and ParseLocalTime turn such times into text and back in whole
 * seconds.
 */
#include "platform/core/wall_clock.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/core/engine.h"

namespace engine {
namespace {

struct VirtualClock : EngineModule {
  explicit VirtualClock(Engine&) {}
  // Empty until SetVirtual runs; Now reads the system clock until then.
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
  // Adding the offset makes the count read as local time: 10:30 UTC with an offset of 3600 becomes
  // 11:30.
  return LocalTime(sinceEpoch + std::chrono::seconds(local.tm_gmtoff));
}

LocalTime WallClock::Now() {
  Engine* engine = Engine::CurrentOrNull();
  const VirtualClock* clock = engine ? engine->FindModule<VirtualClock>() : nullptr;
  if (!clock || !clock->start) return SystemNow();
  const double elapsed = engine->time().unscaledTime - clock->startUnscaled;
  // The difference is in seconds, so 1.5 adds 1500 ms; the cast drops any fraction of a
  // millisecond.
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

std::string FormatLocalTime(LocalTime t) {
  using namespace std::chrono;
  // floor rounds down even before 1970, which keeps t - day from going negative.
  const local_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{floor<seconds>(t - day)};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  using namespace std::chrono;
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  // Length and shape are checked first because number() below indexes the text and subtracts '0'
  // without checks of its own.
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                            day{static_cast<unsigned>(number(8, 2))}};
  const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
  // ok() turns down days the month lacks, such as 2026-02-30; a seconds value of 60 is refused
  // too.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return LocalTime(local_days{date} + hours{h} + minutes{mi} + seconds{s});
}

}  // namespace engine
