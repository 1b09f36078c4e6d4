// The shipped levels: all of them in the bundle and the level table, each solved by `--solve` with
// every coin collected, and each passing the author's level check (room to spare between vehicles,
// no coin before the first release, drags a finger can draw, and none past the first lessons
// solved by dragging every car straight to its bay).
#include <gtest/gtest.h>

#include <set>

#include "app/headless/level_check.h"
#include "platform/content/asset_store.h"
#include "shipped_levels.h"
#include "support/scratch_dir.h"

using engine::Json;

namespace {

// Levels that teach drawing a route at all; every later one needs more than straight drags.
const std::set<std::string> kStraightDragLessons = {"level_001", "level_002"};

class ShippedLevel : public ::testing::TestWithParam<std::string> {
 protected:
  std::filesystem::path file() const { return leveltest::LevelFile(GetParam()); }

  const enginetest::ScratchDir scratch{"shipped-level"};
  const std::filesystem::path dataDir = scratch.path();
};

TEST(ShippedLevels, BundleListsEveryLevelFileInPlayOrder) {
  const std::vector<std::string> bundle = leveltest::BundleLevelNames();
  EXPECT_FALSE(bundle.empty());
  EXPECT_EQ(bundle, leveltest::LevelFileNames()) << "rerun tools/content/make_content.py after adding a level";
}

TEST(ShippedLevels, LevelTableHasOneRowPerLevel) {
  const Json table = leveltest::ReadJsonFile(engine::AssetStore::DefaultRoot() / "Table" / "level.0.json");
  ASSERT_TRUE(table.is_array());
  ASSERT_EQ(table.size(), leveltest::BundleLevelNames().size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].value("StageId", 0), static_cast<int>(i + 1)) << "row " << i;
}

TEST_P(ShippedLevel, SolvesWithItsReferenceSolutionCollectingEveryCoin) {
  const Json level = leveltest::ReadJsonFile(file());
  ASSERT_TRUE(level.is_object()) << file() << " cannot be read";
  const leveltest::SolveOutcome outcome = leveltest::SolveInProcess(file(), dataDir / "solve");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.report.dump();
  EXPECT_EQ(outcome.report.value("solved", false), true) << outcome.report.dump();
  EXPECT_EQ(outcome.report.value("coins", -1), leveltest::ActiveCoinCount(level)) << outcome.report.dump();
  // A route that works must not be shown blocked while it is drawn: the player would not draw it.
  ASSERT_GT(outcome.snapshots.size(), 2u);
  for (const Json& snap : outcome.snapshots)
    for (const Json& v : snap["vehicles"])
      EXPECT_EQ(v.value("routeBlocked", -1), 0) << snap.value("label", "") << ": " << v.value("id", "") << "'s route";
}

// The author's check: the layout, no coin before the first release, the reference run with its
// margins, and a finger's drags; past the first lessons, straight drags must not pass.
TEST_P(ShippedLevel, PassesTheLevelCheck) {
  GameOptions options;
  options.contentDir = engine::AssetStore::DefaultRoot();
  std::string error;
  const std::optional<levelcheck::Report> report = levelcheck::CheckLevel(file(), options, error);
  ASSERT_TRUE(report) << error;
  RecordProperty("figures", report->ToJson(file())["figures"].dump());
  for (const std::string& failure : report->failures) ADD_FAILURE() << failure;
  if (!kStraightDragLessons.count(GetParam())) {
    EXPECT_FALSE(report->figures.straightDragsSolve) << "straight drags from every car to its bay pass the level";
  }
}

std::string NameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Bundle, ShippedLevel, ::testing::ValuesIn(leveltest::BundleLevelNames()), NameOf);

}  // namespace
