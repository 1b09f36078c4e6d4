// --solve: plays the reference solution of a level file through the real input path and reports
// whether every car parked without a crash, and how long the last run took.
#include <cmath>
#include <iostream>

#include "app/headless/runner.h"
#include "app/headless/solution_play.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "platform/content/json.h"
#include "platform/core/read_file.h"

namespace headless {
namespace {

constexpr double kRunTimeout = 60.0;  // seconds of game time a run may take

std::optional<std::vector<LevelFile::SolutionDrag>> ReadSolutionFile(const std::filesystem::path& file,
                                                                     std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  const std::optional<engine::Json> doc = text ? engine::ParseJson(*text, &error) : std::nullopt;
  return doc ? LevelFile::ReadSolution(*doc, error) : std::nullopt;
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
  if (!session.RunUntilReady(runner.dt())) return refuse(session.NotReadyError());
  runner.PrintSnapshot("start");

  PlayHooks hooks;
  hooks.afterDrag = [&](const LevelFile::SolutionDrag& drag) { runner.PrintSnapshot("drag " + drag.id); };
  const std::optional<PlayOutcome> run = PlaySolution(runner, *solution, kRunTimeout, error, hooks);
  if (!run) return refuse(error);
  // Past the success sequence's delay, so that the end shows the level number raised.
  runner.Frames(static_cast<int>(std::ceil(GamePlay::kSuccessDelaySeconds / runner.dt())) + 1);
  runner.PrintSnapshot("end");
  const Vandrel::Game::Level* level = LevelInPlay();
  engine::Json result = {{"solve", file.string()},   {"solved", run->solved}, {"crashed", run->crashed},
                         {"seconds", run->seconds}, {"coins", level ? level->GetEatCoins() : 0}};
  if (!run->reason.empty()) result["reason"] = run->reason;
  std::cout << result.dump() << "\n";
  return run->solved ? 0 : 1;
}

}  // namespace headless
