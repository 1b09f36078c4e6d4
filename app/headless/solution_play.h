#pragma once
// A reference solution played as a finger plays it: each drag from the vehicle's start marker
// through its points, then the runs until the level is passed, a vehicle crashes, every run has
// ended or time is up. `--solve` and `--check-level` both play levels this way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/level_file.h"

namespace Vandrel::Game {
class Level;
}

namespace headless {

class Runner;

// The level in play; looked up each time, as the controller owns it from one load to the next.
Vandrel::Game::Level* LevelInPlay();

struct PlayOutcome {
  bool solved = false;
  bool crashed = false;
  std::string reason;   // why it did not solve; empty when it did
  double seconds = 0;   // game time from the last release to the end
};

struct PlayHooks {
  std::function<void(const LevelFile::SolutionDrag&)> afterDrag;
  // Every frame of the runs, before it is played, with the game time since the last release.
  std::function<void(double seconds)> eachFrame;
};

// Plays the drags, then the runs for at most `timeoutSeconds` of game time. nullopt with `error`
// (naming the member "solution[i].id") when a drag names no active vehicle of the level.
std::optional<PlayOutcome> PlaySolution(Runner& runner, const std::vector<LevelFile::SolutionDrag>& drags,
                                        double timeoutSeconds, std::string& error, const PlayHooks& hooks = {});

}  // namespace headless
