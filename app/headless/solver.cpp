// --solve: plays the reference solution of a level file through the real input path and reports
// whether every car parked without a crash, and how long the last run took.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/headless/runner.h"
#include "app/headless/solution_play.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "platform/content/json.h"

namespace headless {
namespace {

constexpr double kRunTimeout = 60.0;  // seconds of game time a run may take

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
  if (!WaitUntilReady(runner)) {
    std::cerr << "vandrel: " << file.string() << ": the level did not get ready to play\n";
    return 2;
  }
  runner.PrintSnapshot("start");
  PlayHooks hooks;
  hooks.afterDrag = [&](const LevelFile::SolutionDrag& drag) { runner.PrintSnapshot("drag " + drag.id); };
  const std::optional<PlayOutcome> outcome = PlaySolution(runner, *solution, kRunTimeout, error, hooks);
  if (!outcome) {
    std::cerr << "vandrel: " << file.string() << ": " << error << "\n";
    return 2;
  }
  GamePlay* game = GamePlay::Instance.Get();
  runner.Frames(static_cast<int>(1.2 / runner.dt()));  // the success sequence raises the level number
  runner.PrintSnapshot("end");
  engine::Json result = {{"solve", file.string()}, {"solved", outcome->solved}, {"crashed", outcome->crashed},
                         {"seconds", outcome->seconds}, {"coins", game->Level ? game->Level->GetEatCoins() : 0}};
  if (!outcome->reason.empty()) result["reason"] = outcome->reason;
  std::cout << result.dump() << "\n";
  return outcome->solved ? 0 : 1;
}

}  // namespace headless
