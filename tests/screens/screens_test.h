#pragma once
// The game on the shipped content with its screens, driven like a player: clicks by button name
// through the event system, and the `ui` member of the runner's snapshots.
#include <string>

#include "gameplay/game_play.h"
#include "platform/content/json.h"
#include "screens/game_screen.h"
#include "screens/ui_manager.h"
#include "support/scenario_test.h"

namespace gametest {

class ScreensTest : public ScenarioTest {
 protected:
  UIManager& ui() { return *UIManager::Instance; }
  GameScreen& hud() { return *UIManager::Instance->GameScreen; }

  engine::Json Ui() { return Snapshot()["ui"]; }
  // Presses a button by name and runs one frame; fails the test when it cannot be pressed.
  void Click(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runner->Click(name, error)) << error;
  }
  std::string TextOf(const std::string& name) {
    const engine::Json texts = Ui()["texts"];
    return texts.contains(name) ? texts[name].get<std::string>() : std::string("(not shown)");
  }
  bool ButtonShown(const std::string& name) { return Ui()["buttons"].contains(name); }
  // How many analytics events since the previous snapshot have every member of `match`.
  int EventsSent(const engine::Json& match) { return CountEvents(Snapshot()["analytics"], match); }
  // How many of the events have every member of `match`.
  static int CountEvents(const engine::Json& events, const engine::Json& match) {
    EXPECT_TRUE(match.is_object()) << match.dump();
    int n = 0;
    for (const engine::Json& e : events) {
      bool all = true;
      for (auto it = match.begin(); it != match.end(); ++it) all = all && e.contains(it.key()) && e[it.key()] == *it;
      n += all ? 1 : 0;
    }
    return n;
  }
  // Runs frames until the controller is in the state, for at most `seconds`.
  bool RunUntilState(GameState state, double seconds = 5) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && game().GameState != state; ++i) Frames(1);
    return game().GameState == state;
  }
  // Passes the loaded level by parking every car through the controller's own outcome.
  void PassLevel() {
    game().GameSuccess();
    Seconds(1.05);
  }
};

}  // namespace gametest
