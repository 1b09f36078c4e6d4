#pragma once
// The local date and time as the game reads it. By default the system's local time; a front end
// (the headless runner) may fix the current engine's clock at a moment, from which it advances
// with the engine's unscaled (real) time, so a scripted run sees the same dates every time.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class WallClock {
 public:
  // Now, on the current engine's clock (the system's local time when no engine is running).
  static LocalTime Now();
  // From now on, the current engine's clock reads `start` and runs with its unscaled time.
  static void SetVirtual(LocalTime start);
  // The system's local time, whatever the engine's clock says.
  static LocalTime SystemNow();
  // Seconds from `from` to `to`, as a fractional number.
  static double SecondsBetween(LocalTime from, LocalTime to);
};

// "2026-03-03T11:59:00" (milliseconds are left out).
std::string FormatLocalTime(LocalTime t);
// Reads "YYYY-MM-DDTHH:MM:SS" (a real calendar date and time of day); nullopt for anything else.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

}  // namespace engine
