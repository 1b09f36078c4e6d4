/*
 * Checks who owns which skin and what is stored about it, on the fixture content and a fresh
 * profile for each test. Stored values must be set before Init, which reads them into the manager;
 * the tests then compare the row flags, the live values and the preferences.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/game.h"
#include "skins/skin_manager.h"
#include "support/game_test.h"

using engine::Prefs;

namespace {

class SkinManagerTest : public gametest::GameTest {
 protected:
  SkinManager& Skins() {
    // Gives the game's shared manager, initialized on each call, so a test writes its preferences
    // first and calls this once.
    SkinManager& s = GGame::Game::SkinManager();
    s.Init();
    return s;
  }
  // Reads the row flags, not the stored list, so rows owned through the table count too.
  static std::set<int> Owned(const SkinManager& s) {
    std::set<int> ids;
    for (const CarSkinInfo& row : s.SkinList)
      if (row.IsUnlock) ids.insert(row.SkinId);
    return ids;
  }
};

TEST_F(SkinManagerTest, FreshInstallOwnsTheFirstRowAndWearsSkinOne) {
  SkinManager& s = Skins();
  ASSERT_EQ(s.SkinList.size(), 10u);
  EXPECT_EQ(Owned(s), (std::set<int>{1, 12}));  // the first row, and a row marked owned in the table
  EXPECT_EQ(Prefs::GetString("UnlockedSkin", "?"), "");
  EXPECT_EQ(Prefs::GetInt("CurrentSkinId"), 1);
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(Prefs::GetInt("CurrentParking", -1), 0);
  EXPECT_EQ(s.GetCurrSkinInfo()->Template, "body_1");
  EXPECT_EQ(s.SkinList[0].Path, "");  // a missing member keeps its default
}

TEST_F(SkinManagerTest, CurrentSkinIsRaisedToOne) {
  const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {5, 5}};
  for (const auto& [stored, expected] : cases) {
    Prefs::SetInt("CurrentSkinId", stored);
    // A manager of its own for each case, since the stored value is taken up in Init. Values below
    // 1 become 1 and are written back; 5 is kept although no unlock is stored for it.
    SkinManager s;
    s.Init();
    EXPECT_EQ(s.CurrentSkinId.Value(), expected);
    EXPECT_EQ(Prefs::GetInt("CurrentSkinId"), expected);
  }
}

TEST_F(SkinManagerTest, StoredUnlocksMarkTheirRows) {
  Prefs::SetString("UnlockedSkin", "4|7|99");
  SkinManager& s = Skins();
  EXPECT_EQ(Owned(s), (std::set<int>{1, 4, 7, 12}));
  EXPECT_EQ(s.UnlockedSkin.Value(), (std::vector<int>{4, 7, 99}));  // an unknown id stays listed
}

TEST_F(SkinManagerTest, UnlockSavesAtOnceAndKeepsTheCurrentSkin) {
  SkinManager& s = Skins();
  s.UnlockSkin(9);
  EXPECT_EQ(Prefs::GetString("UnlockedSkin"), "9");
  EXPECT_TRUE(s.GetSkinInfo(9)->IsUnlock);
  EXPECT_EQ(s.CurrentSkinId.Value(), 1);
  // A repeated unlock is not filtered out: the id is listed a second time.
  s.UnlockSkin(9);
  EXPECT_EQ(Prefs::GetString("UnlockedSkin"), "9|9");
  EXPECT_EQ(s.GetSkinInfo(404), nullptr);
}

TEST_F(SkinManagerTest, RewardPicksComeFromTheUnownedRows) {
  SkinManager& s = Skins();
  // The pick is random, so it is repeated to give an owned row a fair chance of turning up.
  for (int i = 0; i < 50; ++i) {
    CarSkinInfo* pick = s.GetRandVideoRewardSkin();
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->IsUnlock);
  }
  // With every row owned there is nothing left to offer, and the pick is null, which callers must
  // expect.
  for (CarSkinInfo& row : s.SkinList) s.UnlockSkin(row.SkinId);
  EXPECT_FALSE(s.HasVideoRewardSkin());
  EXPECT_FALSE(s.HasChestRewardSkin());
  EXPECT_EQ(s.GetRandChestRewardSkin(), nullptr);
}

}  // namespace
