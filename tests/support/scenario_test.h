#pragma once
// Scenario tests: the whole game on the shipped content, started on a level file, driven through
// the headless runner (the same touch path a player uses) and inspected through its snapshots or
// the live objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless/runner.h"
#include "platform/content/json.h"
#include "support/scratch_dir.h"

class GamePlay;
namespace Vandrel::Game {
class Vehicle;
class Car;
}  // namespace Vandrel::Game

namespace gametest {

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest();
  ~ScenarioTest() override;

  // Starts the game on a level file: a name from tests/fixtures/levels, or the JSON text of one.
  // Preferences are written before the main scene loads. Runs until the level is ready.
  void StartLevel(const std::string& nameOrJson, const std::vector<std::pair<std::string, int>>& prefs = {});
  // Starts the game on the shipped level bundle.
  void StartShipped(const std::vector<std::pair<std::string, int>>& prefs = {});
  // Runs the steps of a script (the "steps" array as JSON text); snapshots are collected.
  void Steps(const std::string& stepsJson);
  void Frames(int n) { runner->Frames(n); }
  void Seconds(double s) { runner->Frames(static_cast<int>(s / runner->dt() + 0.5)); }
  // Drags from a vehicle's start marker through ground points, in small moves, and releases.
  void DragFrom(const std::string& vehicleId, const std::vector<engine::Vector2>& points);
  engine::Json Snapshot(const std::string& label = "check");

  GamePlay& game();
  Vandrel::Game::Vehicle& vehicle(const std::string& id);
  Vandrel::Game::Car& car(const std::string& id);
  // The ground point of a vehicle's start marker.
  engine::Vector2 MarkerOf(const std::string& id);
  // Plays of a sound since the test began.
  int SoundCount(const std::string& clip) const;

  const enginetest::ScratchDir scratch{"scenario"};
  const std::filesystem::path dataDir = scratch.path();
  // Ad network settings laid on before the main scene loads, as a script's "ads" member is
  // (docs/headless.md); empty for none.
  std::string startAds;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<headless::Runner> runner;
  std::vector<engine::Json> snapshots;

 private:
  void Start(GameOptions options, const std::vector<std::pair<std::string, int>>& prefs);
};

}  // namespace gametest
