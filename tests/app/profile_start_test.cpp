// The game starting on a profile another program holds: it neither waits long nor loses the
// player's progress.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/prefs/pref_store.h"
#include "support/scenario_test.h"
#include "tests/platform/prefs/other_program.h"

namespace {

using Clock = std::chrono::steady_clock;

class ProfileStartTest : public gametest::ScenarioTest {
 protected:
  // A player on level 7 with 3 coins, whose game has been started once (so every key is stored).
  void PlayedBefore() {
    StartShipped({{"LevelNum", 7}, {"Coins", 3}});
    runner.reset();
    session.reset();
  }
  std::filesystem::path storeFile() const { return dataDir / engine::Prefs::kFileName; }
  static double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

TEST_F(ProfileStartTest, AnotherProgramWritingToTheProfileDoesNotHoldUpTheStart) {
  PlayedBefore();
  prefstest::OtherProgram writer(storeFile(), "BEGIN IMMEDIATE; UPDATE prefs SET value = 99 WHERE key = 'Coins';");
  ASSERT_TRUE(writer.ready());
  const Clock::time_point start = Clock::now();
  StartShipped();
  EXPECT_LT(SecondsSince(start), 1.0) << "a start writes back only what changed: nothing here";
  EXPECT_EQ(game().CurrentLevel(), 7);
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 3);
  EXPECT_EQ(engine::Prefs::Current().pendingCount(), 0u);
}

TEST_F(ProfileStartTest, AProfileLockedAtTheStartIsLeftAsItWasAndNothingIsMovedAside) {
  PlayedBefore();
  {
    prefstest::OtherProgram locker(storeFile(), "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                                "UPDATE prefs SET value = 99 WHERE key = 'Coins';");
    ASSERT_TRUE(locker.ready());
    StartShipped();
    EXPECT_EQ(game().CurrentLevel(), 1) << "the run goes on from the defaults";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Frames(2);  // the session lets the store try again each frame
  runner.reset();
  session.reset();
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  StartShipped();
  EXPECT_EQ(game().CurrentLevel(), 7) << "the progress is still there once the lock is gone";
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 3);
}

}  // namespace
