/*
 * Follows a level from play to its result and on to the next one, both for a pass and for a
 * failure. A pass moves the game to Result at once, but the level number and points are saved
 * about a second later, so the tests step simulated time to either side of that delay. They
 * compare the game's state with the user's values, the stored preferences and the stage table.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/camera_shake.h"
#include "gameplay/car.h"
#include "platform/camera/camera.h"
#include "platform/render/sprite_renderer.h"
#include "gameplay/game_play.h"
#include "gameplay/level_manager.h"
#include "gameplay/vehicle.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "support/scenario_test.h"

namespace {

class OutcomeTest : public gametest::ScenarioTest {
 protected:
  User& user() { return GGame::Game::User(); }
};

TEST_F(OutcomeTest, ParkingTheLastCarPassesTheLevelAndSavesItASecondLater) {
  StartLevel("one_car");
  DragFrom("red", {{0, 6}});
  int frames = 0;
  // The frame limit keeps a car that never reaches its bay from hanging the test; the assertion
  // after the loop then reports it.
  while (game().GameState != GameState::Result && frames < 300) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(game().GameState, GameState::Result);
  EXPECT_TRUE(car("red").IsInGoal);
  EXPECT_EQ(SoundCount("level_complete"), 1);
  EXPECT_EQ(user().LevelNum(), 1) << "not yet: the celebration takes a second";
  // 0.95 and then 0.1 seconds fall on either side of the one-second delay: the level is still 1 at
  // 0.95 and must be 2 by 1.05.
  Seconds(0.95);
  EXPECT_EQ(user().LevelNum(), 1);
  Seconds(0.1);
  EXPECT_EQ(user().LevelNum(), 2);
  EXPECT_EQ(engine::Prefs::GetInt("LevelNum"), 2);
  EXPECT_EQ(game().CurrentLevel(), 1) << "the passed level, until the next level loads";
  // Touches no longer reach the lot.
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  EXPECT_FALSE(game().IsPressed());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  // A second success or a failure cannot end the level twice.
  game().GameSuccess();
  game().GameFail(false);
  // Longer than the delay, so a second save would have had time to raise the level to 3.
  Seconds(1.2);
  EXPECT_EQ(user().LevelNum(), 2);
  game().NextLevel();
  Seconds(1);
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_EQ(game().CurrentLevel(), 2);
}

TEST_F(OutcomeTest, SuccessIsOnlyTakenInPlay) {
  StartLevel("one_car");
  // Result is set by hand, with no pass behind it, so a save after the call could come from
  // nothing but the call itself.
  game().GameState = GameState::Result;
  game().GameSuccess();
  Seconds(1.2);
  EXPECT_EQ(user().LevelNum(), 1);
}

TEST_F(OutcomeTest, DoubleRewardAndPointsComeFromTheTableRow) {
  // The shipped table: level 3 has the double reward; points cap at 100.
  StartShipped({{"LevelNum", 3}, {"Points", 95}});
  EXPECT_EQ(game().CurrentLevel(), 3);
  const StageInfo row = GGame::Game::LevelManager().GetStageInfo(3);
  ASSERT_TRUE(row.DoubleReward);
  EXPECT_TRUE(game().HasDoubleReward());
  EXPECT_EQ(game().GetLevelPoint(), row.Point);
  // Both are given values that differ from a fresh level's, so that the checks below can see the
  // pass clear them.
  game().ResetCount = 3;
  game().HasUndo = true;
  game().GameSuccess();
  Seconds(1.1);
  EXPECT_EQ(user().Points.Value(), 100) << "95 + the level's points, capped";
  EXPECT_EQ(game().ResetCount, 0);
  EXPECT_FALSE(game().HasUndo);
  EXPECT_NE(engine::Engine::Current().scenes().GetSceneByName("CoinReward"), nullptr) << "the coin reward opens";
}

TEST_F(OutcomeTest, PassingTheLargestLevelNumberKeepsIt) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  StartShipped({{"LevelNum", kLargest}});
  ASSERT_EQ(game().CurrentLevel(), kLargest);
  game().GameSuccess();
  Seconds(1.1);
  EXPECT_EQ(user().LevelNum(), kLargest) << "one more does not fit in the level number";
  EXPECT_EQ(engine::Prefs::GetInt("LevelNum"), kLargest);
}

TEST_F(OutcomeTest, LevelsPastTheTableUseItsLastRow) {
  StartShipped({{"LevelNum", 1000}});  // well past the shipped table's rows
  const LevelManager& table = GGame::Game::LevelManager();
  // Makes sure that level 1000 really lies beyond the table; otherwise the comparisons with the
  // last row would prove nothing.
  ASSERT_LT(table.StageList.size(), 1000u);
  EXPECT_EQ(game().GetLevelPoint(), table.StageList.back().Point);
  EXPECT_EQ(game().HasDoubleReward(), table.StageList.back().DoubleReward);
}

TEST_F(OutcomeTest, FailureShakesTheCameraWithAFlashAndEndsThePlay) {
  StartLevel("one_car");
  CameraShake& shake = *game().GameCamera->gameObject().GetComponent<CameraShake>();
  game().GameFail(false);
  EXPECT_EQ(game().GameState, GameState::Result);
  EXPECT_TRUE(shake.isRunning);
  EXPECT_TRUE(shake.Flash->gameObject().activeSelf());
  Frames(2);
  EXPECT_NE(game().GameCamera->transform().localEulerAngles().y, 0.0f) << "the camera's yaw shakes";
  Seconds(1.5);
  EXPECT_FALSE(shake.isRunning);
  EXPECT_FALSE(shake.Flash->gameObject().activeSelf());
  // Revive continues on the same lot; restart reloads it.
  const auto* before = &vehicle("red");
  game().Revive();
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_EQ(&vehicle("red"), before);
  game().Restart();
  Frames(2);
  EXPECT_NE(runner->FindVehicle("red"), before);
}

// Plays one_car to a pass, then fails the next level: the light ticks of the pass and the default
// vibrations of the failure, as the snapshots count them.
class OutcomeHapticsTest : public OutcomeTest, public ::testing::WithParamInterface<int> {};

TEST_P(OutcomeHapticsTest, APassedLevelTicksWhenAllowedAndAFailedOneAlwaysBuzzes) {
  const int vibratorEnable = GetParam();
  StartLevel("one_car", {{"VibratorEnable", vibratorEnable}});
  // Each snapshot counts haptics since the one before, so this one sets the starting point for
  // "passed".
  Snapshot("start");
  DragFrom("red", {{0, 6}});
  Seconds(3);
  ASSERT_EQ(game().GameState, GameState::Result);
  const engine::Json passed = Snapshot("passed");
  // The setting doubles as the expected count: 1 gives one tick, 0 gives none.
  EXPECT_EQ(passed["haptics"]["pattern"], vibratorEnable);
  EXPECT_EQ(passed["haptics"]["default"], 0);
  game().NextLevel();
  Seconds(1);
  game().GameFail(false);
  Frames(1);
  const engine::Json failed = Snapshot("failed");
  EXPECT_EQ(failed["haptics"]["pattern"], 0) << "counted since the previous snapshot";
  EXPECT_EQ(failed["haptics"]["default"], 1) << "the failure does not ask the setting";
}

// Runs the test once with vibration on and once with it off; the failure must buzz in both.
INSTANTIATE_TEST_SUITE_P(VibrationSetting, OutcomeHapticsTest, ::testing::Values(1, 0));

}  // namespace
