/*
 * Ties the operation names a script may use to small functions that act on the game controller or
 * the screen switcher. ParseScript looks a name up while reading and Runner::Call looks it up
 * again when the step runs, so a name that passes the first lookup is found by the second.
 */
#include "app/headless/runner_operations.h"

#include "gameplay/game_play.h"
#include "screens/ui_manager.h"

namespace headless {

const std::vector<RunnerOperation>& RunnerOperations() {
  // Built on the first call and constant afterwards, so pointers handed out by FindRunnerOperation
  // stay valid. The lambdas must capture nothing, or they would not convert to the plain function
  // pointer.
  static const std::vector<RunnerOperation> operations = {
      {"Undo", [](GamePlay& c) { c.Undo(); }},
      {"ResetGame", [](GamePlay& c) { c.ResetGame(false); }},
      {"EnterGameState", [](GamePlay& c) { c.EnterGameState(); }},
      {"Play", [](GamePlay& c) { c.Play(); }},
      {"Restart", [](GamePlay& c) { c.Restart(); }},
      {"EnterHallState", [](GamePlay& c) { c.EnterHallState(); }},
      {"Revive", [](GamePlay& c) { c.Revive(); }},
      {"NextLevel", [](GamePlay& c) { c.NextLevel(); }},
      {"GameSuccess", [](GamePlay& c) { c.GameSuccess(); }},
      {"GameFail", [](GamePlay& c) { c.GameFail(false); }},
      {"ShowSkinScene", [](GamePlay& c) { c.ShowSkinScene(); }},
      {"CloseSkinScene", [](GamePlay& c) { c.CloseSkinScene(); }},
      {"ShowParkingScene", [](GamePlay& c) { c.ShowParkingScene(); }},
      {"CloseParkingScene", [](GamePlay& c) { c.CloseParkingScene(); }},
      {"ShowCoinRewardScene", [](GamePlay& c) { c.ShowCoinRewardScene(); }},
      {"CloseCoinRewardScene", [](GamePlay& c) { c.CloseCoinRewardScene(); }},
      // The screen switcher's, for the screens no flow of the controller shows.
      {"ShowHallUI", [](GamePlay&) { if (UIManager::Instance) UIManager::Instance->ShowHallUI(); }},
      {"ShowGuideScreen", [](GamePlay&) { if (UIManager::Instance) UIManager::Instance->ShowGuideScreen(); }},
  };
  return operations;
}

const RunnerOperation* FindRunnerOperation(std::string_view name) {
  // The match is exact, including case: "undo" does not find "Undo".
  for (const RunnerOperation& op : RunnerOperations())
    if (name == op.name) return &op;
  return nullptr;
}

std::vector<std::string> RunnerOperationNames() {
  std::vector<std::string> names;
  for (const RunnerOperation& op : RunnerOperations()) names.emplace_back(op.name);
  return names;
}

}  // namespace headless
