#pragma once
// The shipped levels as the checks see them: the bundle's list, the level files, and the
// reference solution played by the --solve code in this process.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/json.h"

namespace leveltest {

// The names in content/Settings/LevelBundle.json, in play order (empty if it cannot be read).
std::vector<std::string> BundleLevelNames();
// The names of the files in content/levels/, sorted.
std::vector<std::string> LevelFileNames();
std::filesystem::path LevelFile(const std::string& name);
// The parsed file; a null document when it cannot be read or parsed.
engine::Json ReadJsonFile(const std::filesystem::path& file);
// The coins of a level file that the player sees (those not listed in "inactive").
int ActiveCoinCount(const engine::Json& level);

struct SolveOutcome {
  int exitCode = -1;
  engine::Json report;  // the solver's closing line: solved, crashed, seconds, coins
  std::vector<engine::Json> snapshots;  // at the start, after each drag and at the end
};
// Plays the file's "solution" as `vandrel --headless --solve` does, with a fresh profile in
// `dataDir`; the snapshots it prints are swallowed.
SolveOutcome SolveInProcess(const std::filesystem::path& levelFile, const std::filesystem::path& dataDir);

}  // namespace leveltest
