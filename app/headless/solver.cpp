// --solve: plays the reference solution of a level file through the real input path and reports
// whether every car parked without a crash, and how long the last run took.
#include <cmath>
#include <iostream>

#include "app/headless/runner.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"
#include "platform/core/read_file.h"

namespace headless {
namespace {

using Vandrel::Game::Vehicle;

constexpr double kRunTimeout = 60.0;    // seconds of game time a run may take

engine::Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

// The level in play; looked up each time, as the controller owns it from one load to the next.
Vandrel::Game::Level* LevelInPlay() {
  GamePlay* game = GamePlay::Instance.Get();
  return game ? game->Level.Get() : nullptr;
}

// Where the vehicle's start marker is, the point every drag begins on.
std::optional<engine::Vector2> StartPointOf(const Vehicle& v) {
  if (Vandrel::Game::Level* level = LevelInPlay())
    for (const auto& s : level->StartLines)
      if (s && s->Vehicle.Get() == &v) return Ground(s->transform().position());
  return std::nullopt;
}

bool Crashed(const Vehicle& v) { return !v.Moving && !v.MovingBack && !v.IsMoveEnd(); }
bool Passed() { return GamePlay::Instance && GamePlay::Instance->GameState == GameState::Result; }
double Now() { return engine::Engine::Current().time().time; }

std::optional<std::vector<LevelFile::SolutionDrag>> ReadSolutionFile(const std::filesystem::path& file,
                                                                     std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  const std::optional<engine::Json> doc = text ? engine::ParseJson(*text, &error) : std::nullopt;
  return doc ? LevelFile::ReadSolution(*doc, error) : std::nullopt;
}

struct RunOutcome {
  bool solved = false;
  bool crashed = false;
  std::string reason;  // why it is not solved
  double seconds = 0;  // from the last release
};

// Plays frames until the level is passed, a vehicle crashes, every run has ended or time is up.
RunOutcome WatchRuns(Runner& runner) {
  std::vector<engine::Ref<Vehicle>> running;
  if (Vandrel::Game::Level* level = LevelInPlay())
    for (const auto& v : level->Vehicles)
      if (v && v->Moving) running.push_back(v);
  const double started = Now();
  RunOutcome out;
  while (!(out.solved = Passed())) {
    bool allOver = !running.empty();
    for (const auto& ref : running)
      if (const Vehicle* v = ref.Get()) {
        out.crashed = out.crashed || Crashed(*v);
        allOver = allOver && v->IsMoveEnd();
      }
    if (out.crashed) {
      out.reason = "a vehicle crashed";
      break;
    }
    if (allOver) {
      runner.Frames(2);  // the last car may park on the frame its run ends
      if (!(out.solved = Passed())) out.reason = "every run ended and a car is not in its goal";
      break;
    }
    if (Now() - started > kRunTimeout) {
      out.reason = "the runs did not end in time";
      break;
    }
    runner.Frames(1);
  }
  out.seconds = Now() - started;
  return out;
}

}  // namespace

int RunSolve(const GameOptions& options) {
  const std::filesystem::path file = *options.solve;
  const auto refuse = [&](const std::string& problem) {
    std::cerr << "vandrel: " << file.string() << ": " << problem << "\n";
    return 2;
  };
  std::string error;
  const auto solution = ReadSolutionFile(file, error);
  if (!solution) return refuse(error);

  GameOptions levelOptions = options;
  levelOptions.levelFile = file;
  GameSession session(levelOptions);
  if (!session.Start(error)) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  Runner runner(session, 1.0 / options.fps);
  if (!session.RunUntilReady(runner.dt()) || !LevelInPlay()) {
    const std::string content = session.ContentError();
    return refuse(content.empty() ? "the level did not get ready to play" : content);
  }
  runner.PrintSnapshot("start");

  for (size_t i = 0; i < solution->size(); ++i) {
    const LevelFile::SolutionDrag& drag = (*solution)[i];
    const Vehicle* vehicle = runner.FindVehicle(drag.id);
    const std::optional<engine::Vector2> start = vehicle ? StartPointOf(*vehicle) : std::nullopt;
    if (!start)
      return refuse(engine::MemberError("solution[" + std::to_string(i) + "].id",
                                        "\"" + drag.id + "\" is not an active vehicle of the level"));
    runner.DragAlong(*start, drag.path);
    runner.PrintSnapshot("drag " + drag.id);
  }

  const RunOutcome run = WatchRuns(runner);
  // Past the success sequence's delay, so that the end shows the level number raised.
  runner.Frames(static_cast<int>(std::ceil(GamePlay::kSuccessDelaySeconds / runner.dt())) + 1);
  runner.PrintSnapshot("end");
  const Vandrel::Game::Level* level = LevelInPlay();
  engine::Json result = {{"solve", file.string()},   {"solved", run.solved && !run.crashed}, {"crashed", run.crashed},
                         {"seconds", run.seconds}, {"coins", level ? level->GetEatCoins() : 0}};
  if (!run.reason.empty()) result["reason"] = run.reason;
  std::cout << result.dump() << "\n";
  return run.solved && !run.crashed ? 0 : 1;
}

}  // namespace headless
