/*
 * Looks up stage rows by level number: levels 1 to 3 read their own rows of the three-row fixture
 * table, and numbers past its end, such as 4 or 101, read row 3.
 */
#include <gtest/gtest.h>

#include "framework/game.h"
#include "gameplay/level_manager.h"
#include "support/game_test.h"

namespace {

class LevelManagerTest : public gametest::GameTest {};

TEST_F(LevelManagerTest, RowsByLevelAndTheLastOnePastTheEnd) {
  LevelManager& table = GGame::Game::LevelManager();
  table.Init();
  ASSERT_EQ(table.StageList.size(), 3u);  // the fixture table
  EXPECT_EQ(table.GetStageInfo(1).Point, 10);
  EXPECT_TRUE(table.GetStageInfo(2).DoubleReward);
  EXPECT_FALSE(table.GetStageInfo(1).DoubleReward) << "a missing member keeps its default";
  EXPECT_EQ(table.GetStageInfo(3).Parking, 2);
  EXPECT_EQ(table.GetStageInfo(4).Point, 30);
  EXPECT_EQ(table.GetStageInfo(101).StageId, 3);
}

}  // namespace
