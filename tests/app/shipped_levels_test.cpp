// The shipped levels: all of them in the bundle and the level table, each solved by its reference
// solution with every coin collected and with room to spare between vehicles, and none past the
// first lessons solved by dragging every car straight to its bay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "clearance_watch.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "platform/content/asset_store.h"
#include "shipped_levels.h"
#include "support/scenario_test.h"

using engine::Json;

namespace {

// How close the reference runs may come: vehicles to each other, and anything to a wall, block
// or raised pole. Solutions that pass closer rely on a frame's luck.
constexpr float kVehicleMargin = 0.5f;
constexpr float kObstacleMargin = 0.15f;
constexpr double kRunLimitSeconds = 30;

// Levels that teach drawing a route at all; every later one needs more than straight drags.
const std::set<std::string> kStraightDragLessons = {"level_001", "level_002"};

std::vector<std::string> LevelsPastTheLessons() {
  std::vector<std::string> names;
  for (const std::string& n : leveltest::BundleLevelNames())
    if (!kStraightDragLessons.count(n)) names.push_back(n);
  return names;
}

std::string TextOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The straight drags a beginner tries: each car from its marker to the centre of its bay.
Json StraightDrags(const Json& level) {
  const Json inactive = level.value("inactive", Json::array());
  auto active = [&](const Json& e) {
    return !e.contains("id") || std::find(inactive.begin(), inactive.end(), e["id"]) == inactive.end();
  };
  Json drags = Json::array();
  for (const Json& car : level.value("cars", Json::array())) {
    if (!active(car)) continue;
    const float yaw = car.value("heading", 0.0f) * 3.14159265358979f / 180.0f;
    const Json marker = {car["pos"][0].get<float>() + 2.5f * std::sin(yaw), car["pos"][1].get<float>() + 2.5f * std::cos(yaw)};
    for (const Json& goal : level.value("goals", Json::array()))
      if (active(goal) && goal["color"] == car["color"]) {
        drags.push_back({{"id", car["id"]}, {"path", {marker, goal["pos"]}}});
        break;
      }
  }
  return drags;
}

class ShippedLevel : public gametest::ScenarioTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::filesystem::path file() const { return leveltest::LevelFile(GetParam()); }
};

class LaterLevel : public ShippedLevel {};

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
}

TEST_P(ShippedLevel, ReferenceRunKeepsVehiclesApartAndClearOfObstacles) {
  const std::string text = TextOf(file());
  std::string error;
  const std::optional<Json> doc = engine::ParseJson(text, &error);
  ASSERT_TRUE(doc) << error;
  const auto solution = LevelFile::ReadSolution(*doc, error);
  ASSERT_TRUE(solution) << error;
  StartLevel(text);
  for (const LevelFile::SolutionDrag& drag : *solution) DragFrom(drag.id, drag.path);

  leveltest::ClearanceWatch watch;
  for (int frame = 0; frame < kRunLimitSeconds / runner->dt() && game().GameState != GameState::Result; ++frame) {
    watch.Observe(*game().Level, frame * runner->dt());
    Frames(1);
  }
  const std::string vehicles = watch.vehicles().Describe(), obstacles = watch.obstacles().Describe();
  RecordProperty("closest_vehicles", vehicles);
  RecordProperty("closest_obstacle", obstacles);
  ASSERT_EQ(game().GameState, GameState::Result)
      << "the reference solution did not solve the level; " << vehicles << "; " << obstacles;
  EXPECT_GE(watch.vehicles().gap, kVehicleMargin) << vehicles;
  EXPECT_GE(watch.obstacles().gap, kObstacleMargin) << obstacles;
}

TEST_P(LaterLevel, IsNotSolvedByStraightDrags) {
  Json level = leveltest::ReadJsonFile(file());
  ASSERT_TRUE(level.is_object());
  level["solution"] = StraightDrags(level);
  const std::filesystem::path straight = dataDir / (GetParam() + "_straight.json");
  std::ofstream(straight) << level.dump();
  const leveltest::SolveOutcome outcome = leveltest::SolveInProcess(straight, dataDir / "solve");
  EXPECT_EQ(outcome.exitCode, 1) << "straight drags " << level["solution"].dump() << ": " << outcome.report.dump();
}

std::string NameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Bundle, ShippedLevel, ::testing::ValuesIn(leveltest::BundleLevelNames()), NameOf);
INSTANTIATE_TEST_SUITE_P(Bundle, LaterLevel, ::testing::ValuesIn(LevelsPastTheLessons()), NameOf);

}  // namespace
