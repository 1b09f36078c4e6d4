/*
 * Plays a level file in several separate games and gathers what they show into one report.
 * CheckLevel reads the reference solution, then runs an idle game, the reference run, the same
 * drags started one to five frames later, and a game of straight drags. Each game gets its own
 * profile folder and is closed before the next one is built. Faults of the level go into the
 * report's failure list, while an empty result with `error` means the check itself could not be
 * carried out. The figures are filled along the way, and the difficulty is worked out from them
 * last.
 */
#include "app/headless/level_check.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>

#include "app/game_session.h"
#include "app/headless/clearance_watch.h"
#include "app/headless/level_layout.h"
#include "app/headless/runner.h"
#include "app/headless/solution_play.h"
#include "app/headless/timing_watch.h"
#include "gameplay/block.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "gameplay/pole.h"
#include "gameplay/start_line.h"
#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"
#include "platform/physics/collider.h"

using engine::Json;
using engine::Vector2;

namespace levelcheck {
namespace {

constexpr int kIdleFrames = 60;          // a second of standing still before anyone touches
constexpr double kRunTimeout = 30.0;     // game seconds the runs may take before the check gives up
constexpr float kMarkerAhead = 2.5f;     // the start marker stands this far ahead of its vehicle
constexpr float kPushedDistance = 0.3f;  // a block moved farther than this has been pushed
constexpr double kDegToRad = 3.14159265358979 / 180.0;
// The physics steps every 0.02 s, a frame lasts 1/60 s: a run started on any of six frames in a
// row meets the physics on another beat. A player's release falls on any of them.
constexpr int kPhysicsBeats = 6;

// The difficulty's parts: tight timing adds up to 2 as the window shrinks below 0.6 s (6 units of
// route at a car's speed), a narrow passage up to 1 as the clearance shrinks from 0.5 to 0.15;
// each mechanic in play adds its share.
constexpr double kTightTiming = 0.6, kTimingWeight = 2;
constexpr double kNarrowStart = 0.5, kNarrowSpan = 0.35;
constexpr double kPushWeight = 1, kPoleWeight = 1, kPiecesWeight = 0.5;

// The profiles of one check: a fresh folder for each game, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp creates the folder and writes its unique name over the X's in this very string,
    // hence the mutable copy. When it fails `path_` stays empty, which `ok` reports.
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-check-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code given, a folder that cannot be removed is left behind instead of throwing
    // out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool ok() const { return !path_.empty(); }
  // Only makes up the next name (1, 2, 3 and so on); nothing is created here.
  std::filesystem::path Next() { return path_ / std::to_string(++count_); }

 private:
  std::filesystem::path path_;
  int count_ = 0;
};

// One game on the level file, from a fresh profile, with its own runner; ready to be touched.
class CheckGame {
 public:
  // Builds fresh options instead of copying `base`: only the content folder and the frame rate are
  // taken over, so other switches on the command line do not change how the level is checked. The
  // callback discards the JSON it is handed.
  CheckGame(const GameOptions& base, const std::filesystem::path& file, const std::filesystem::path& dataDir) {
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.contentDir = base.contentDir;
    options.levelFile = file;
    session_ = std::make_unique<GameSession>(options);
    runner_ = std::make_unique<headless::Runner>(*session_, 1.0 / base.fps, [](const Json&) {});
  }
  ~CheckGame() {
    // The runner was built on the session, so it has to go first.
    runner_.reset();
    session_.reset();
  }

  // Either step can fail: the session may refuse the content at once, or the level may not become
  // ready in the frames allowed. `error` then tells which.
  bool Start(std::string& error) {
    if (!session_->Start(error)) return false;
    if (session_->RunUntilReady(runner_->dt())) return true;
    error = session_->NotReadyError();
    return false;
  }
  headless::Runner& runner() { return *runner_; }
  // Looks the level up afresh on each call and dereferences it without a check, so call it only
  // after Start has returned true.
  Vandrel::Game::Level& level() { return *headless::LevelInPlay(); }

 private:
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<headless::Runner> runner_;
};

// An entity without an id cannot be named in the level's "inactive" list, so it counts as active.
bool Active(const Json& level, const Json& entity) {
  const Json inactive = level.value("inactive", Json::array());
  return !entity.contains("id") || std::find(inactive.begin(), inactive.end(), entity["id"]) == inactive.end();
}

Vector2 PointOf(const Json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

// The heading is in degrees, with 0 pointing along the second coordinate and 90 along the first. A
// vehicle at (1, 2) with heading 90 has its marker at (3.5, 2).
Vector2 MarkerOf(const Json& vehicle) {
  const double yaw = vehicle.value("heading", 0.0) * kDegToRad;
  const Vector2 pos = PointOf(vehicle["pos"]);
  return {pos.x + kMarkerAhead * static_cast<float>(std::sin(yaw)), pos.y + kMarkerAhead * static_cast<float>(std::cos(yaw))};
}

// Finds the vehicle by id among cars and bulldozers alike; nullopt when the level has none by that
// name.
std::optional<Vector2> MarkerOf(const Json& level, const std::string& id) {
  for (const char* member : {"cars", "bulldozers"})
    for (const Json& v : level.value(member, Json::array()))
      if (v.value("id", "") == id) return MarkerOf(v);
  return std::nullopt;
}

// The drags a beginner tries: each car from its marker straight onto its bay.
std::vector<LevelFile::SolutionDrag> StraightDrags(const Json& level) {
  std::vector<LevelFile::SolutionDrag> drags;
  for (const Json& car : level.value("cars", Json::array())) {
    // A drag names its vehicle by id, so a car without one cannot be dragged.
    if (!Active(level, car) || !car.contains("id")) continue;
    for (const Json& goal : level.value("goals", Json::array()))
      if (Active(level, goal) && goal.value("color", "") == car.value("color", "")) {
        // The path is a single point, the bay's position. The first active bay of the car's colour
        // is taken and the search stops there, so a car gets at most one drag; a car with no
        // matching bay gets none.
        drags.push_back({car["id"].get<std::string>(), {PointOf(goal["pos"])}});
        break;
      }
  }
  return drags;
}

// How far a drag's line turns, in full turns, and how long it is.
std::pair<double, double> ShapeOf(Vector2 start, const std::vector<Vector2>& path) {
  // Adds up the size of every change of direction, so a bend left and a bend right do not cancel
  // out. From (0, 0) through (0, 3), (3, 3) and (3, 0) the line turns a quarter twice: 0.5 turns
  // over a length of 9.
  double turning = 0, length = 0;
  std::optional<double> heading;
  Vector2 from = start;
  for (const Vector2& to : path) {
    const Vector2 d = to - from;
    // Points almost on top of each other have no usable direction. `from` stays where it is, so a
    // row of tiny steps is measured as one once it has gone far enough.
    if (d.Magnitude() < 1e-4f) continue;
    length += d.Magnitude();
    const double h = std::atan2(d.x, d.y);
    // The first stretch only sets the heading. The remainder brings each difference into half a
    // turn either way: going from 170 to -170 degrees counts as 20, not 340.
    if (heading) turning += std::fabs(std::remainder(h - *heading, 2 * 3.14159265358979));
    heading = h;
    from = to;
  }
  return {turning / (2 * 3.14159265358979), length};
}

std::vector<std::string> CreditedCoins(const Vandrel::Game::Level& level) {
  std::vector<std::string> names;
  for (const auto& coin : level.Coins)
    if (coin && coin->IsEated()) names.push_back(coin->gameObject().name());
  return names;
}

// Coins credited while nobody drives: after standing still, and after a touch on a start marker
// rewinds the lot (a touch without a drag starts no run).
void CheckIdleCoins(CheckGame& game, std::vector<std::string>& failures) {
  headless::Runner& runner = game.runner();
  // Shared by both reports, so a coin already credited while standing still is not named again
  // after the touch.
  std::set<std::string> reported;
  auto report = [&](const char* when) {
    for (const std::string& coin : CreditedCoins(game.level()))
      if (reported.insert(coin).second) failures.push_back(coin + " is credited before the first release (" + when + ")");
  };
  runner.Frames(kIdleFrames);
  report("after a second of standing still");
  // Without a start marker there is nothing to touch, and the second half is skipped.
  if (game.level().StartLines.empty() || !game.level().StartLines.front()) return;
  const engine::Vector3 marker = game.level().StartLines.front()->transform().position();
  const Vector2 screen = runner.ScreenPointOf({marker.x, marker.z});
  runner.Pointer(headless::PointerKind::Down, screen);
  runner.Pointer(headless::PointerKind::Up, screen);
  runner.Frames(kIdleFrames);
  report("after a touch rewinds the lot");
}

// What the reference run shows: whether it solves, its margins, timing, pushes and gates. The
// outcome of the run; nullopt with `error` when a drag names no vehicle of the level.
std::optional<headless::PlayOutcome> CheckReference(CheckGame& game, const std::vector<LevelFile::SolutionDrag>& drags,
                                                    Figures& figures, std::vector<std::string>& failures,
                                                    std::string& error) {
  ClearanceWatch clearance;
  TimingWatch timing;
  std::set<int> raisedGroups;
  std::map<const Vandrel::Game::Block*, engine::Vector3> blockStarts;
  headless::PlayHooks hooks;
  hooks.eachFrame = [&](double seconds) {
    const Vandrel::Game::Level& level = game.level();
    // Positions are taken at the first call that finds blocks and are not overwritten later, so
    // the distances measured after the run are from where the blocks stood at its start.
    if (blockStarts.empty())
      for (const auto& b : level.Blocks)
        if (b) blockStarts[b.Get()] = b->transform().position();
    clearance.Observe(level, seconds);
    timing.Observe(level, seconds);
    // A pole whose collider is no trigger is up. The set holds group numbers, so a group counts
    // once however many poles it has.
    for (const auto& pole : level.Poles)
      if (pole && pole->_collider && !pole->_collider->isTrigger()) raisedGroups.insert(pole->_group);
  };
  // The hook runs inside this call and writes to the locals above; they hold the whole run once it
  // returns.
  const std::optional<headless::PlayOutcome> outcome = PlaySolution(game.runner(), drags, kRunTimeout, error, hooks);
  if (!outcome) return outcome;

  figures.runSeconds = outcome->seconds;
  // With nothing to compare, the gap stays at the largest float. It then passes the margin checks
  // below and is written as null in the report.
  figures.vehicleGap = clearance.vehicles().gap;
  figures.vehicleGapAt = clearance.vehicles().Describe();
  figures.obstacleGap = clearance.obstacles().gap;
  figures.obstacleGapAt = clearance.obstacles().Describe();
  // Without a window the figure stays empty, and the difficulty gets no share for timing.
  if (const std::optional<TimingWindow> window = timing.Window(kVehicleMargin)) {
    figures.timingWindow = window->seconds;
    figures.timingWindowAt = window->Describe();
  }
  figures.poleGroupsRaised = static_cast<int>(raisedGroups.size());
  for (const auto& [block, start] : blockStarts)
    if (engine::Vector3::Distance(block->transform().position(), start) > kPushedDistance) ++figures.blocksPushed;

  // An unsolved run reports this one failure with its closest passes and returns, so the coin,
  // margin and duration checks below speak only of runs that solve.
  if (!outcome->solved) {
    failures.push_back("the reference solution does not solve the level: " + outcome->reason + "; closest: " +
                       figures.vehicleGapAt + "; " + figures.obstacleGapAt);
    return outcome;
  }
  for (const auto& coin : game.level().Coins)
    if (coin && !coin->IsEated()) failures.push_back(coin->gameObject().name() + " is not collected by the reference solution");
  if (figures.vehicleGap < kVehicleMargin)
    failures.push_back(engine::Concat(figures.vehicleGapAt, ": vehicles must keep ", kVehicleMargin, " apart"));
  if (figures.obstacleGap < kObstacleMargin)
    failures.push_back(engine::Concat(figures.obstacleGapAt, ": vehicles must keep ", kObstacleMargin, " clear"));
  if (figures.runSeconds > kLongestRunSeconds)
    failures.push_back(engine::Concat("the runs take ", figures.runSeconds, " s after the last release: more than ",
                                      kLongestRunSeconds, " s is a long wait"));
  return outcome;
}

// To `digits` decimals, so the report reads 5.6 rather than 5.6000000000000005.
double Rounded(double v, int digits = 2) {
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

// A gap, or null when there was nothing to compare.
Json GapJson(float gap) { return gap == Closest{}.gap ? Json(nullptr) : Json(Rounded(gap)); }

}  // namespace

double Difficulty(const Figures& f) {
  // Two vehicles, half a turn, a window of 0.3 s, an obstacle gap of 0.325 and a raised pole group
  // give 2 + 0.5, then 1 for timing, 0.5 for the narrow passage and 1 for the poles: 5.0.
  double d = f.vehicles + f.turns;
  if (f.timingWindow) d += kTimingWeight * std::clamp(1 - *f.timingWindow / kTightTiming, 0.0, 1.0);
  // The clamp gives 0 for any gap of 0.5 or more, which covers a run that met no obstacle.
  d += std::clamp((kNarrowStart - f.obstacleGap) / kNarrowSpan, 0.0, 1.0);
  // Each comparison counts as 0 or 1, so three pushed blocks add no more than one.
  d += kPushWeight * (f.blocksPushed > 0) + kPoleWeight * (f.poleGroupsRaised > 0) + kPiecesWeight * (f.groundPieces > 1);
  return Rounded(d, 1);
}

Json Report::ToJson(const std::filesystem::path& file) const {
  // Rounding happens only here, after the margins were judged on the full values. A vehicle gap of
  // 0.496 is therefore shown as 0.5 and still fails the margin of 0.5.
  const Figures& f = figures;
  Json j = {{"check", file.string()}, {"passed", passed()}, {"failures", failures}};
  j["figures"] = {{"difficulty", f.difficulty},
                  {"vehicles", f.vehicles},
                  {"drags", f.drags},
                  {"turns", Rounded(f.turns)},
                  {"mostDragTurns", Rounded(f.mostDragTurns)},
                  {"routeLength", Rounded(f.routeLength, 1)},
                  {"runSeconds", Rounded(f.runSeconds)},
                  {"vehicleGap", GapJson(f.vehicleGap)},
                  {"vehicleGapAt", f.vehicleGapAt},
                  {"obstacleGap", GapJson(f.obstacleGap)},
                  {"obstacleGapAt", f.obstacleGapAt},
                  {"timingWindow", f.timingWindow ? Json(Rounded(*f.timingWindow)) : Json(nullptr)},
                  {"timingWindowAt", f.timingWindowAt},
                  {"blocksPushed", f.blocksPushed},
                  {"poleGroupsRaised", f.poleGroupsRaised},
                  {"groundPieces", f.groundPieces},
                  {"straightDragsSolve", f.straightDragsSolve}};
  return j;
}

std::optional<Report> CheckLevel(const std::filesystem::path& file, const GameOptions& options, std::string& error) {
  // Each step runs only when the one before it gave a result, so `error` holds the first fault and
  // one message below serves all three.
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  const std::optional<Json> doc = text ? engine::ParseJson(*text, &error) : std::nullopt;
  const auto solution = doc ? LevelFile::ReadSolution(*doc, error) : std::nullopt;
  if (!solution) {
    error = file.string() + ": " + error;
    return std::nullopt;
  }
  ScratchFolder scratch;
  if (!scratch.ok()) {
    error = "no temporary folder for the check's profiles";
    return std::nullopt;
  }

  Report report;
  Figures& figures = report.figures;
  // Taken before the first game, so the search through the log at the end covers every game of
  // this check.
  const uint64_t logMark = engine::Debug::LastSequence();
  {
    CheckGame game(options, file, scratch.Next());
    if (!game.Start(error)) return std::nullopt;
    // The layout is read as soon as the level is ready, before the idle check lets more frames
    // pass.
    for (const std::string& fault : LayoutFaults(game.level())) report.failures.push_back(fault);
    CheckIdleCoins(game, report.failures);
  }

  figures.drags = static_cast<int>(solution->size());
  figures.groundPieces = static_cast<int>(doc->value("ground", Json::array()).size());
  // A vehicle dragged twice counts as one vehicle but as two drags.
  std::set<std::string> driven;
  for (size_t i = 0; i < solution->size(); ++i) {
    const LevelFile::SolutionDrag& drag = (*solution)[i];
    driven.insert(drag.id);
    const std::optional<Vector2> marker = MarkerOf(*doc, drag.id);
    if (!marker) continue;  // the reference play names the drag at fault
    const auto [turns, length] = ShapeOf(*marker, drag.path);
    figures.turns += turns;
    figures.mostDragTurns = std::max(figures.mostDragTurns, turns);
    figures.routeLength += length;
    if (turns > kMostTurnsPerDrag)
      report.failures.push_back(engine::Concat("solution[", i, "] (", drag.id, ") turns ", Rounded(turns),
                                               " times: a finger draws at most ", kMostTurnsPerDrag));
  }
  figures.vehicles = static_cast<int>(driven.size());
  // This does not end the check; the games below are still played.
  if (solution->empty()) report.failures.push_back("the level has no reference solution");

  bool solved = false;
  {
    CheckGame game(options, file, scratch.Next());
    if (!game.Start(error)) return std::nullopt;
    const std::optional<headless::PlayOutcome> outcome = CheckReference(game, *solution, figures, report.failures, error);
    if (!outcome) {
      error = file.string() + ": " + error;
      return std::nullopt;
    }
    // Kept outside the block because the game, and the outcome with it, is gone by the time the
    // later starts are tried.
    solved = outcome->solved;
  }
  // Begins at 1 because the reference run above already covers the start without delay. When that
  // run did not solve, the later starts are skipped.
  for (int late = 1; late < kPhysicsBeats && solved; ++late) {
    CheckGame game(options, file, scratch.Next());
    if (!game.Start(error)) return std::nullopt;
    game.runner().Frames(late);
    const std::optional<headless::PlayOutcome> outcome = PlaySolution(game.runner(), *solution, kRunTimeout, error);
    if (outcome && !outcome->solved)
      report.failures.push_back(engine::Concat("the reference solution fails when it is drawn ", late,
                                               late == 1 ? " frame" : " frames", " later: ", outcome->reason));
  }
  if (const std::vector<LevelFile::SolutionDrag> straight = StraightDrags(*doc); !straight.empty()) {
    CheckGame game(options, file, scratch.Next());
    // Whether straight drags solve is a figure and no failure, so an error from playing them is
    // dropped and the figure stays false. A game that does not start still ends the check.
    std::string ignored;
    if (!game.Start(error)) return std::nullopt;
    const std::optional<headless::PlayOutcome> outcome = PlaySolution(game.runner(), straight, kRunTimeout, ignored);
    figures.straightDragsSolve = outcome && outcome->solved;
  }

  // Several games may log the same line; each text is reported once.
  std::set<std::string> logged;
  for (const engine::LogEntry& e : engine::Debug::Since(logMark))
    if (e.level == engine::LogLevel::Error && logged.insert(e.text).second)
      report.failures.push_back("the game logged an error: " + e.text);
  // Has to come after the reference run, which fills in the timing, gap, block and pole figures it
  // reads.
  figures.difficulty = Difficulty(figures);
  return report;
}

int RunCheckLevel(const GameOptions& options) {
  // The caller's echo setting is put back before anything is printed, whichever way the check
  // ends. `options.checkLevel` must be set when this is called.
  const bool echo = engine::Debug::Echo();
  engine::Debug::SetEcho(false);  // the report says what matters; the game's chatter would bury it
  std::string error;
  const std::optional<Report> report = CheckLevel(*options.checkLevel, options, error);
  engine::Debug::SetEcho(echo);
  if (!report) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  std::cout << report->ToJson(*options.checkLevel).dump(2) << "\n";
  return report->passed() ? 0 : 1;
}

}  // namespace levelcheck
