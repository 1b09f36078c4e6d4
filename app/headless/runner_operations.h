#pragma once
// The game controller's operations a script may call by name ({"call": "Undo"}), and the screen
// switcher's for screens no flow of the controller shows: the one list the script reader checks
// names against and the runner calls through.
#include <string>
#include <string_view>
#include <vector>

class GamePlay;

namespace headless {

struct RunnerOperation {
  const char* name;
  void (*call)(GamePlay& controller);
};

const std::vector<RunnerOperation>& RunnerOperations();
// nullptr when no operation has that name.
const RunnerOperation* FindRunnerOperation(std::string_view name);
std::vector<std::string> RunnerOperationNames();

}  // namespace headless
