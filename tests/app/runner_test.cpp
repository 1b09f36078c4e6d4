// The headless runner as scripts use it: operations called by name act inside a frame, as the
// button that stands for them would.
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "support/scenario_test.h"

namespace {

class RunnerTest : public gametest::ScenarioTest {};

// A coin the car stands on is taken as the lot is set up: each lot in play takes it once.
constexpr const char* kCoinUnderTheCar = R"({
  "format": "level/1",
  "ground": [{"center": [0, 0], "size": [12, 20]}],
  "cars": [{"id": "red", "color": "Red", "pos": [0, -6]}],
  "goals": [{"id": "bayRed", "color": "Red", "pos": [0, 6]}],
  "coins": [{"id": "coin", "pos": [0, -6]}]
})";

TEST_F(RunnerTest, ACalledResetNeverLetsTheOldLotShareAPhysicsStepWithTheNew) {
  for (const char* operation : {"Restart", "ResetGame", "NextLevel"}) {
    StartLevel(kCoinUnderTheCar);
    ASSERT_EQ(SoundCount("coin_get"), 1);
    const int coins = GGame::Game::User().Coins.Value();
    Steps(std::string(R"([{"call": ")") + operation + R"("}, {"runSeconds": 1}])");
    EXPECT_EQ(SoundCount("coin_get"), 2) << operation << ": only the new lot's car takes the new lot's coin";
    EXPECT_EQ(GGame::Game::User().Coins.Value(), coins + 1) << operation;
    runner.reset();
    session.reset();
    GGame::Game::Reset();
  }
}

}  // namespace
