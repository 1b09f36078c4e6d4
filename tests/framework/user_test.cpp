#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "support/game_test.h"

using engine::Prefs;

namespace {

class UserTest : public gametest::GameTest {};

TEST_F(UserTest, FreshProfileWritesEveryKeyWithItsDefault) {
  GGame::Game::User();
  const std::pair<const char*, int> ints[] = {
      {"LevelNum", 1},       {"Coins", 0},       {"Points", 0},           {"BestScore", 0},
      {"VibratorEnable", 1}, {"SoundEnable", 0}, {"SkinRewardToPlayed", -1}, {"LastSkinRewardLevel", 0},
      {"Keys", 0},           {"ChestSkinPassed", 100}, {"PlayCount", 0},  {"NoAds", 0},
      {"IsNeedTutorials", 1}, {"Score", 0},
  };
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Prefs::HasKey(key));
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

TEST_F(UserTest, LocatorMakesEachManagerOnce) {
  User* first = &GGame::Game::User();
  EXPECT_EQ(first, &GGame::Game::User());
  GGame::Singleton<User>::Create();  // replacing the holder's instance leaves the locator's alone
  EXPECT_EQ(first, &GGame::Game::User());
}

TEST_F(UserTest, AllModulesCountAsInitedOnlyOnceAnalyticsAndAdsBothAre) {
  const std::pair<bool, bool> cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& [analytics, ads] : cases) {
    GGame::Game::IsAnalysisInited = analytics;
    GGame::Game::IsAdsInited = ads;
    EXPECT_EQ(GGame::Game::IsAllModuleInited(), analytics && ads) << analytics << " " << ads;
  }
  GGame::Game::IsAnalysisInited = GGame::Game::IsAdsInited = false;
}

}  // namespace
