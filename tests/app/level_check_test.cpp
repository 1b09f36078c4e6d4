// The author's level check on small lots: each fault it must name, and the figures of a sound
// level.
#include "app/headless/level_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "support/scratch_dir.h"

using engine::Json;

namespace {

// One red car below its bay on a walled 11 x 19 lot, solved by one straight drag.
Json SoundLevel() {
  // The walls' inner faces lie at x 5.5 and z 9.5 on either side, exactly where the ground ends.
  // The fault cases below change one thing in this level, so it has to pass untouched;
  // ASoundLevelPassesWithItsFigures holds it to that.
  return Json::parse(R"({
    "format": "level/1",
    "ground": [{"center": [0, 0], "size": [11, 19]}],
    "walls": [{"center": [0, 10], "size": [13, 1]}, {"center": [0, -10], "size": [13, 1]},
              {"center": [-6, 0], "size": [1, 19]}, {"center": [6, 0], "size": [1, 19]}],
    "cars": [{"id": "red", "color": "Red", "pos": [0, -6]}],
    "goals": [{"id": "bayRed", "color": "Red", "pos": [0, 6]}],
    "solution": [{"id": "red", "path": [[0, 6]]}]
  })");
}

class LevelCheckTest : public ::testing::Test {
 protected:
  LevelCheckTest() { options.contentDir = engine::AssetStore::DefaultRoot(); }

  // Takes the level through a real file, as the check reads it from a path. The file is
  // overwritten by the next call, and its path stays in the fixture for the reports printed on
  // failure.
  std::optional<levelcheck::Report> Check(const Json& level) {
    file = scratch.Write("level.json", level.dump());
    std::string error;
    auto report = levelcheck::CheckLevel(file, options, error);
    EXPECT_TRUE(report) << error;
    return report;
  }

  const enginetest::ScratchDir scratch{"level-check"};
  GameOptions options;
  std::filesystem::path file;
};

// A change is applied to a fresh copy of the sound level, so cases do not affect one another.
struct FaultCase {
  const char* name;
  std::function<void(Json&)> change;
  const char* failure;  // a part of the line the check must print
};

class LevelCheckFault : public LevelCheckTest, public ::testing::WithParamInterface<FaultCase> {};

// Searches all failure lines joined together, since one change may cause several faults. The first
// two cases make the same change, a coin under the car, and look for different lines.
TEST_P(LevelCheckFault, IsNamed) {
  Json level = SoundLevel();
  GetParam().change(level);
  const auto report = Check(level);
  ASSERT_TRUE(report);
  EXPECT_FALSE(report->passed());
  std::string all;
  for (const std::string& f : report->failures) all += f + "\n";
  EXPECT_NE(all.find(GetParam().failure), std::string::npos) << all;
}

// Four points at distance 1 round (0, -2.5), in order, so that repeating them drives round in
// loops.
const Json kCircle = Json::parse(R"([[1, -2.5], [0, -1.5], [-1, -2.5], [0, -3.5]])");

// Walls without an id are named by their index: the sound level has wall0 to wall3, so an added
// one is wall4. In MarkerOffTheGround the marker lies 2.5 ahead of the car; turned to 180 at z -8
// that is z -10.5, past the ground's edge at -9.5. In ReferenceScrapingAWall the wall ends at x
// -0.6, close beside the car's line at x 0 but not across it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckFault,
    ::testing::Values(
        FaultCase{"CoinUnderACar", [](Json& l) { l["coins"] = {{{"pos", {0.3, -6.8}}}}; }, "coin0 lies under red"},
        FaultCase{"CoinCreditedBeforeTheFirstRelease", [](Json& l) { l["coins"] = {{{"pos", {0.3, -6.8}}}}; },
                  "coin0 is credited before the first release"},
        FaultCase{"CoinInsideAWall", [](Json& l) { l["coins"] = {{{"pos", {3, 10}}}}; }, "coin0 lies inside wall0"},
        FaultCase{"CoinWalledIn",
                  [](Json& l) {
                    l["coins"] = {{{"pos", {4, 0}}}};
                    // Closes a pocket round the coin: walls above and below from z 1.25 and -1.25,
                    // one on the left up to x 2.95, and the lot's own wall at x 5.5 on the right.
                    for (const Json& w : Json::parse(R"([{"center": [4, 1.5], "size": [3, 0.5]}, {"center": [4, -1.5], "size": [3, 0.5]},
                                                        {"center": [2.7, 0], "size": [0.5, 3]}])"))
                      l["walls"].push_back(w);
                  },
                  "coin0 cannot be reached by a car"},
        FaultCase{"CoinOffTheReferenceRoute", [](Json& l) { l["coins"] = {{{"pos", {4, 0}}}}; },
                  "coin0 is not collected by the reference solution"},
        FaultCase{"BayOutOfReach", [](Json& l) { l["goals"][0]["pos"] = {0, 9.6}; }, "bayRed cannot be reached by a car"},
        FaultCase{"CrateOnACar", [](Json& l) { l["blocks"] = {{{"id", "crate"}, {"pos", {0.5, -6}}}}; }, "crate overlaps red"},
        FaultCase{"BaysOverlapping",
                  [](Json& l) { l["goals"].push_back({{"id", "bayBlue"}, {"color", "Blue"}, {"pos", {1, 6}}}); },
                  "bayBlue overlaps bayRed"},
        FaultCase{"MarkerOffTheGround", [](Json& l) { l["cars"][0]["pos"] = {0, -8}, l["cars"][0]["heading"] = 180; },
                  "the start marker of red is off the ground"},
        FaultCase{"ReferenceThroughAWall",
                  [](Json& l) { l["walls"].push_back({{"center", {0, 0}}, {"size", {8, 1}}}); },
                  "the reference solution does not solve the level: a vehicle crashed"},
        FaultCase{"ReferenceScrapingAWall",
                  [](Json& l) { l["walls"].push_back({{"center", {-3.1, 0}}, {"size", {5, 1}}}); },
                  "and wall4 come within"},
        FaultCase{"ReferenceSpiralling",
                  [](Json& l) {
                    Json path = Json::array();
                    for (int loop = 0; loop < 3; ++loop)
                      for (const Json& p : kCircle) path.push_back(p);
                    // After three loops the route still ends in the bay, so the turning is what is
                    // wrong with it and not the goal.
                    path.push_back({0, 6});
                    l["solution"][0]["path"] = path;
                  },
                  "solution[0] (red) turns"},
        FaultCase{"ReferenceWaitingLong",
                  [](Json& l) {
                    // From the marker at (0, -3.5) this is about 65.4 units of road, which at 10
                    // units a second takes some 6.5 s, just over the limit of 6.
                    l["solution"][0]["path"] = Json::parse("[[4, -3.5], [4, 7.8], [-4, 7.8], [-4, -7.8], [2.5, -7.8], [2.5, 2.5], [-2.5, 2.5], [-2.5, 4], [0, 6]]");
                  },
                  "more than 6 s is a long wait"},
        FaultCase{"NoReferenceSolution", [](Json& l) { l.erase("solution"); }, "the level has no reference solution"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(LevelCheckTest, ASoundLevelPassesWithItsFigures) {
  const auto report = Check(SoundLevel());
  // Stops here without a report, because the lines below dereference it.
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->passed()) << report->ToJson(file).dump(2);
  const levelcheck::Figures& f = report->figures;
  EXPECT_EQ(f.vehicles, 1);
  EXPECT_EQ(f.drags, 1);
  EXPECT_NEAR(f.turns, 0, 1e-6);
  EXPECT_NEAR(f.routeLength, 9.5, 0.01);  // marker at z -3.5 to the bay at 6
  EXPECT_NEAR(f.runSeconds, 0.95, 0.05);  // the first touch puts the car on its marker: 9.5 units at 10 a second
  EXPECT_FALSE(f.timingWindow) << "one car shares its road with nobody";
  EXPECT_TRUE(f.straightDragsSolve);
  EXPECT_DOUBLE_EQ(f.difficulty, 1.0);
}

// Blue crosses the lane red has just left: the window is the time between them there.
TEST_F(LevelCheckTest, MeasuresTheTimingWindowWhereRoutesCross) {
  Json level = SoundLevel();
  level["cars"].push_back({{"id", "blue"}, {"color", "Blue"}, {"pos", {-4, -8}}});
  // Heading 90 lets blue drive in along +x, the direction in which its path crosses red's lane.
  level["goals"].push_back({{"id", "bayBlue"}, {"color", "Blue"}, {"pos", {4, 2}}, {"heading", 90}});
  level["solution"].push_back({{"id", "blue"}, {"path", Json::parse("[[-4, 2], [0, 2], [4, 2]]")}});
  const auto report = Check(level);
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->passed()) << report->ToJson(file).dump(2);
  const levelcheck::Figures& f = report->figures;
  EXPECT_EQ(f.vehicles, 2);
  // Fatal, because the window is optional and is dereferenced below.
  ASSERT_TRUE(f.timingWindow);
  // From their markers, red passes z 2 at about 0.55 s and blue x 0 there at about 1.0 s; their
  // footprints come within the margin a few tenths before and after.
  EXPECT_GT(*f.timingWindow, 0.2);
  EXPECT_LT(*f.timingWindow, 0.65);
  EXPECT_NE(f.timingWindowAt.find("blue and red"), std::string::npos) << f.timingWindowAt;
  // The lone car of the sound level scores 1.0; a second car and a crossing must raise that
  // clearly.
  EXPECT_GT(f.difficulty, 2.0);
}

}  // namespace
