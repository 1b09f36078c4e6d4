/*
 * Checks the player's profile and the locator that hands it out. The first request for the user in
 * a session creates it, loads what the preference store holds and writes defaults for the rest, so
 * tests put stored values in place before that request. Later requests return the same object
 * until the engine is replaced, which also resets the flags for started modules.
 */
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "support/game_test.h"

using engine::Prefs;

namespace {

class UserTest : public gametest::GameTest {};

TEST_F(UserTest, FreshProfileWritesEveryKeyWithItsDefault) {
  // The result is not needed: asking for the user is what writes the keys.
  GGame::Game::User();
  const std::pair<const char*, int> ints[] = {
      {"LevelNum", 1},       {"Coins", 0},       {"Points", 0},           {"BestScore", 0},
      {"VibratorEnable", 1}, {"SoundEnable", 0}, {"SkinRewardToPlayed", -1}, {"LastSkinRewardLevel", 0},
      {"Keys", 0},           {"ChestSkinPassed", 100}, {"PlayCount", 0},  {"NoAds", 0},
      {"IsNeedTutorials", 1}, {"Score", 0},       {"ColorMarks", 0}, {"MusicEnable", 1},
  };
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Prefs::HasKey(key));
    // The fallback -999 matches no default in the table, so a missing key cannot pass as a stored
    // value.
    EXPECT_EQ(Prefs::GetInt(key, -999), value);
  }
  EXPECT_TRUE(Prefs::HasKey("UserName"));
  EXPECT_EQ(Prefs::GetString("UserName", "?"), "");
}

TEST_F(UserTest, StoredValuesAreLoaded) {
  Prefs::SetInt("LevelNum", 7);
  Prefs::SetInt("Coins", 12);
  Prefs::SetInt("SoundEnable", 1);
  User& user = GGame::Game::User();
  EXPECT_EQ(user.LevelNum(), 7);
  EXPECT_EQ(user.Coins.Value(), 12);
  EXPECT_TRUE(user.SoundEnable.Value());
  user.SetLevelNum(8);
  EXPECT_EQ(Prefs::GetInt("LevelNum"), 8);
}

TEST_F(UserTest, LocatorMakesEachManagerOncePerSession) {
  User* first = &GGame::Game::User();
  EXPECT_EQ(first, &GGame::Game::User());
  first->Coins.SetValue(5);
  // The old engine goes before the new one is made. The pointer in first belongs to the ended
  // session, so from here on the test asks the locator again.
  engineInstance.reset();  // the session ends; the next one has its own profile
  engineInstance = std::make_unique<engine::Engine>();
  engine::Prefs::Open(dataDir);
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 5) << "read again from the store";
  GGame::Game::User().Coins.SetValue(6);
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 6);
}

TEST_F(UserTest, AllModulesCountAsStartedOnlyWhenAnalyticsAndAdsAre) {
  EXPECT_FALSE(GGame::Game::IsAllModuleInited());
  GGame::Game::SetAnalysisInited(true);
  EXPECT_FALSE(GGame::Game::IsAllModuleInited());
  GGame::Game::SetAdsInited(true);
  EXPECT_TRUE(GGame::Game::IsAllModuleInited());
  engineInstance.reset();
  engineInstance = std::make_unique<engine::Engine>();
  EXPECT_FALSE(GGame::Game::IsAnalysisInited()) << "a new session starts with nothing started";
  EXPECT_FALSE(GGame::Game::IsAdsInited());
}

}  // namespace
