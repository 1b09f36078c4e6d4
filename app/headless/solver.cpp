// --solve: plays the reference solution of a level file through the real input path and reports
// whether every car parked without a crash, and how long the last run took.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/headless/runner.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"

namespace headless {
namespace {

constexpr double kRunTimeout = 60.0;    // seconds of game time a run may take
constexpr int kReadyTimeoutFrames = 600;

engine::Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

// Where the vehicle's start marker is, the point every drag begins on.
std::optional<engine::Vector2> StartPointOf(const Vandrel::Game::Vehicle& v) {
  for (const auto& s : GamePlay::Instance->Level->StartLines)
    if (s && s->Vehicle.Get() == &v) return Ground(s->transform().position());
  return std::nullopt;
}

bool Crashed(const Vandrel::Game::Vehicle& v) { return !v.Moving && !v.MovingBack && !v.IsMoveEnd(); }

}  // namespace

int RunSolve(const GameOptions& options) {
  const std::filesystem::path file = *options.solve;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<engine::Json> doc = in ? engine::ParseJson(text.str(), &error) : std::nullopt;
  if (!in) error = "cannot be read";
  const auto solution = doc ? LevelFile::ReadSolution(*doc, error) : std::nullopt;
  if (!solution) {
    std::cerr << "vandrel: " << file.string() << ": " << error << "\n";
    return 2;
  }

  GameOptions levelOptions = options;
  levelOptions.levelFile = file;
  GameSession session(levelOptions);
  if (!session.Start(error)) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  Runner runner(session, 1.0 / options.fps);
  for (int i = 0; i < kReadyTimeoutFrames && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i)
    runner.Frames(1);
  GamePlay* game = GamePlay::Instance.Get();
  if (!game || !game->IsStageReady() || !game->Level) {
    const std::string content = session.ContentError();
    std::cerr << "vandrel: " << file.string() << ": " << (content.empty() ? "the level did not get ready to play" : content) << "\n";
    return 2;
  }
  runner.PrintSnapshot("start");

  for (size_t i = 0; i < solution->size(); ++i) {
    const LevelFile::SolutionDrag& drag = (*solution)[i];
    Vandrel::Game::Vehicle* vehicle = runner.FindVehicle(drag.id);
    const std::optional<engine::Vector2> start = vehicle ? StartPointOf(*vehicle) : std::nullopt;
    if (!start) {
      std::cerr << "vandrel: " << file.string() << ": member \"solution[" << i << "].id\": \"" << drag.id
                << "\" is not an active vehicle of the level\n";
      return 2;
    }
    runner.DragAlong(*start, drag.path);
    runner.PrintSnapshot("drag " + drag.id);
  }

  std::set<const Vandrel::Game::Vehicle*> running;
  for (const auto& v : game->Level->Vehicles)
    if (v && v->Moving) running.insert(v.Get());
  const double started = engine::Engine::Current().time().time;
  bool crashed = false, solved = false;
  std::string reason;
  while (true) {
    if (game->GameState == GameState::Result) {
      solved = true;
      break;
    }
    for (const auto* v : running)
      if (Crashed(*v)) crashed = true;
    if (crashed) {
      reason = "a vehicle crashed";
      break;
    }
    bool allOver = true;
    for (const auto* v : running) allOver = allOver && v->IsMoveEnd();
    if (allOver && !running.empty()) {
      runner.Frames(2);  // the last car may park on the frame its run ends
      if (game->GameState == GameState::Result) solved = true;
      if (!solved) reason = "every run ended and a car is not in its goal";
      break;
    }
    if (engine::Engine::Current().time().time - started > kRunTimeout) {
      reason = "the runs did not end in time";
      break;
    }
    runner.Frames(1);
  }
  const double seconds = engine::Engine::Current().time().time - started;
  runner.Frames(static_cast<int>(1.2 / runner.dt()));  // the success sequence raises the level number
  runner.PrintSnapshot("end");
  engine::Json result = {{"solve", file.string()}, {"solved", solved && !crashed}, {"crashed", crashed},
                         {"seconds", seconds}, {"coins", game->Level ? game->Level->GetEatCoins() : 0}};
  if (!reason.empty()) result["reason"] = reason;
  std::cout << result.dump() << "\n";
  return solved && !crashed ? 0 : 1;
}

}  // namespace headless
