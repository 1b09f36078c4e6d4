#pragma once
// The author's check of a level file (`vandrel --check-level FILE`): the level is played from a
// fresh profile three times, never the player's own: left alone and touched without a drag (no
// coin may be credited), with its reference solution (it must solve, collect every coin, keep its
// margins and be drawable by a finger), and with straight drags from every car to its bay. The
// report lists what fails and the figures the difficulty is measured by.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "platform/content/json_fwd.h"

namespace levelcheck {

// How close the reference run may come: vehicles to each other, and anything to a wall, block or
// raised pole. Solutions that pass closer rely on a frame's luck.
inline constexpr float kVehicleMargin = 0.5f;
inline constexpr float kObstacleMargin = 0.15f;
// What a finger draws in one drag, and how long the runs may take: beyond these a level asks the
// player to draw spirals or to wait.
inline constexpr double kMostTurnsPerDrag = 2.0;
inline constexpr double kLongestRunSeconds = 6.0;

struct Figures {
  int vehicles = 0;          // vehicles the reference solution drives
  int drags = 0;
  double turns = 0;          // how far the drags turn, all of them, in full turns
  double mostDragTurns = 0;  // the most any one drag turns
  double routeLength = 0;    // of all drags, in world units
  double runSeconds = 0;     // from the last release until the level is passed
  float vehicleGap = 0;      // the narrowest gap between two vehicles
  std::string vehicleGapAt;
  float obstacleGap = 0;     // the narrowest gap between a vehicle and a wall, block or raised pole
  std::string obstacleGapAt;
  std::optional<double> timingWindow;  // the least time apart of two vehicles in one place
  std::string timingWindowAt;
  int blocksPushed = 0;      // blocks the run moves from their place
  int poleGroupsRaised = 0;  // pole groups that rise during the run
  int groundPieces = 0;
  bool straightDragsSolve = false;  // dragging every car straight to its bay passes the level
  double difficulty = 0;
};

struct Report {
  std::vector<std::string> failures;
  Figures figures;

  bool passed() const { return failures.empty(); }
  engine::Json ToJson(const std::filesystem::path& file) const;
};

// The difficulty of a level from its figures (docs/levels.md says how it is made up).
double Difficulty(const Figures& figures);

// The report on the level file; nullopt with `error` when the file cannot be read, is not a level
// or cannot be played. `options` gives the content folder and the frame rate.
std::optional<Report> CheckLevel(const std::filesystem::path& file, const GameOptions& options, std::string& error);

// --check-level: prints the report as JSON; the exit status is 0 when nothing fails, 1 when
// something does, 2 when the file cannot be checked.
int RunCheckLevel(const GameOptions& options);

}  // namespace levelcheck
