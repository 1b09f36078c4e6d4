/*
 * Feeds level documents to LevelFile and checks both outcomes: an exact error message for a bad
 * one, and for a good one a template tree of entities followed by generated markings. ToTemplate
 * and ReadSolution take the same parsed JSON, return an empty result on failure and put the reason
 * in a string. The later tests read the "Markings" child, which comes last, and compare painted
 * lines and kerbs with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "gameplay/level_file.h"
#include "platform/content/json.h"

using engine::Json;

namespace {

// A text that does not parse is reported and gives an empty value, so the test carries on. Errors
// in JSON syntax are thus kept apart from the errors in content that LevelFile reports.
Json Parse(const std::string& text) {
  std::string error;
  const auto doc = engine::ParseJson(text, &error);
  EXPECT_TRUE(doc) << error;
  return doc ? *doc : Json();
}

// Puts the format member in front, so a case shows just the part it is about. The members follow a
// comma and must not be empty.
std::string Level(const std::string& members) { return R"({"format": "level/1", )" + members + "}"; }

TEST(LevelFile, BadFilesNameTheMemberAndQuoteTheValue) {
  // A solution may name only a car or bulldozer of its level, so the cases about solution paths
  // need a valid car first; otherwise the id would be the error reported.
  const std::string car = R"("cars": [{"id": "a", "color": "Red", "pos": [0, 0]}])";
  // Some values are chosen for what a conversion would do to them. 1e39 is above the largest
  // float, about 3.4e38, and must be refused while it is still a double. 4294967297 is 2^32 + 1
  // and would turn into group 1 if cut to 32 bits. Messages give the full path with indexes from
  // 0, so "cars[1].id" is the second car.
  const std::pair<std::string, const char*> cases[] = {
      {Level(R"("cars": [{"id": "a", "color": "Purple", "pos": [0, 0]}])"),
       R"(member "cars[0].color": "Purple" is not one of Red, Blue, Green, Yellow)"},
      {Level(R"("cars": [{"id": "a", "color": 2, "pos": [0, 0]}])"),
       R"(member "cars[0].color": expected one of Red, Blue, Green, Yellow, got the number 2)"},
      {Level(R"("cars": [{"id": "a", "color": "Red"}])"), R"(member "cars[0].pos": missing)"},
      {Level(R"("goals": [{"pos": [0, 0]}])"), R"(member "goals[0].color": missing)"},
      {Level(R"("cars": [{"id": "a", "color": "Red", "pos": [0]}])"),
       R"(member "cars[0].pos": expected an array of 2 numbers, got [0])"},
      {Level(R"("cars": [{"id": "a", "color": "Red", "pos": [1e39, 0]}])"),
       R"(member "cars[0].pos[0]": expected a number from -100 to 100, got 1e+39)"},
      {Level(R"("cars": [{"id": "a", "color": "Red", "pos": [0, 0], "heading": 720}])"),
       R"(member "cars[0].heading": expected a number from -360 to 360, got 720)"},
      {Level(R"("cars": [{"id": "a", "color": "Red", "pos": [0, 0], "speed": 3}])"),
       R"(member "cars[0].speed": ColouredEntity has no such field)"},
      {Level(R"("cars": [{"id": "a", "color": "Red", "pos": [0, 0]}, {"id": "a", "color": "Blue", "pos": [1, 0]}])"),
       R"(member "cars[1].id": "a" is used twice)"},
      {Level(R"("coins": [{"id": "coin1", "pos": [1, 1]}, {"pos": [2, 2]}])"),
       R"(member "coins[1].id": "coin1" is used twice)"},  // a generated id meets a given one
      {Level(R"("coins": [{"id": "a/b", "pos": [0, 0]}])"), R"(member "coins[0].id": "a/b" may not contain '/')"},
      {Level(R"("keys": [{"id": "", "pos": [0, 0]}])"),
       R"(member "keys[0].id": expected a non-empty string, got the string "")"},
      {Level(R"("walls": [{"center": [0, 0], "size": [0, 1]}])"),
       R"(member "walls[0].size[0]": expected a number above 0 and at most 200, got 0)"},
      {Level(R"("walls": [{"center": [0, 0], "size": [1, 1], "height": -1}])"),
       R"(member "walls[0].height": expected a number above 0 and at most 100, got -1)"},
      {Level(R"("note": 3)"), R"(member "note": expected a string, got the number 3)"},
      {Level(R"("walls": [{"center": [0, 0], "size": [1, 1], "heading": 400}])"),
       R"(member "walls[0].heading": expected a number from -360 to 360, got 400)"},
      {Level(R"("blocks": [{"pos": [0, 0], "size": [1, 1000]}])"),
       R"(member "blocks[0].size[1]": expected a number above 0 and at most 200, got 1000)"},
      {Level(R"("ground": {"center": [0, 0]})"),
       R"(member "ground": expected an array (List<GroundPiece>), got {"center":[0,0]})"},
      {Level(R"("ground": [{"center": [0, 0]}])"), R"(member "ground[0].size": missing)"},
      {Level(R"("poles": [{"group": 1.5, "pos": [0, 0]}])"),
       R"(member "poles[0].group": expected a whole number, got the number 1.5)"},
      {Level(R"("poles": [{"group": 4294967297, "pos": [0, 0]}])"),
       R"(member "poles[0].group": the number 4294967297 does not fit in an int)"},
      {Level(R"("poles": [{"pos": [0, 0]}])"), R"(member "poles[0].group": missing)"},
      {Level(R"("inactive": ["ghost"])"), R"(member "inactive[0]": "ghost" is not the id of an entity of this level)"},
      {Level(R"("inactive": [3])"), R"(member "inactive[0]": expected a string, got the number 3)"},
      {Level(R"("coins": [{"pos": [0, 0]}], "solution": [{"id": "coin0", "path": [[0, 0]]}])"),
       R"(member "solution[0].id": "coin0" is not a car or bulldozer of this level)"},
      {Level(car + R"(, "solution": [{"id": "a", "path": [[0, 0], "up"]}])"),
       R"(member "solution[0].path[1]": expected an array of 2 numbers, got the string "up")"},
      {Level(car + R"(, "solution": [{"id": "a", "path": [[0, 1e6]]}])"),
       R"(member "solution[0].path[0][1]": expected a number from -100 to 100, got 1000000.0)"},
      {Level(car + R"(, "solution": [{"id": "a", "path": [[1e30, 0]]}])"),
       R"(member "solution[0].path[0][0]": expected a number from -100 to 100, got 1e+30)"},
      {Level(car + R"(, "solution": [{"id": "a", "path": []}])"),
       R"(member "solution[0].path": expected a non-empty array, got [])"},
      {Level(car + R"(, "solution": [{"path": [[0, 0]]}])"), R"(member "solution[0].id": missing)"},
      {Level(R"("carz": [])"), R"(member "carz": LevelDocument has no such field)"},
      {R"({"format": "level/2"})", R"(member "format": expected "level/1", got the string "level/2")"},
      {R"({"cars": []})", R"(member "format": missing (expected "level/1"))"},
      {R"([1, 2])", "expected an object, got [1,2]"},
  };
  for (const auto& [text, expected] : cases) {
    const Json doc = Parse(text);
    std::string error;
    EXPECT_FALSE(LevelFile::ToTemplate(doc, error)) << text;
    EXPECT_EQ(error, expected) << text;
    // The solution is read from the same checked document.
    std::string solutionError;
    // ReadSolution must refuse the document with the same words even where the mistake has nothing
    // to do with the solution, so a caller gets one answer whichever function it calls first.
    EXPECT_FALSE(LevelFile::ReadSolution(doc, solutionError)) << text;
    EXPECT_EQ(solutionError, expected) << text;
  }
}

TEST(LevelFile, EntitiesBecomeInstancesOfTheirTemplates) {
  std::string error;
  const Json doc = Parse(R"({"format": "level/1",
    "walls": [{"center": [2, 0], "size": [3, 0.5], "heading": 30}],
    "cars": [{"id": "red", "color": "Red", "pos": [-3, -6], "heading": 90}],
    "blocks": [{"pos": [0, 3], "size": [2, 1]}],
    "poles": [{"group": 4, "pos": [0, -2]}],
    "inactive": ["red"],
    "solution": [{"id": "red", "path": [[1, 2]]}],
    "note": "a designer's line about the puzzle"})");
  const auto templ = LevelFile::ToTemplate(doc, error);
  ASSERT_TRUE(templ) << error;
  const Json& root = (*templ)["root"];
  EXPECT_EQ(root["components"][0]["type"], "Vandrel.Game.Level");
  const Json& children = root["children"];
  // Two fixed children come first, so the entities start at index 2: wall, car, block, pole. With
  // the markings last that makes 2 + 4 + 1 = 7, and the indexes below rely on it.
  ASSERT_EQ(children.size(), 7u);  // route lines, start markers, the entities, then the lot's markings
  EXPECT_EQ(children[6]["name"], "Markings");
  EXPECT_EQ(children[2]["instance"], "Entities/Wall");
  EXPECT_EQ(children[2]["transform"]["rotation"], Json::array({0, 30, 0}));
  // The size [3, 0.5] is spread over x and z, with a height of 1 between them where the file gives
  // none. Positions go the same way: [-3, -6] becomes [-3, 0, -6].
  EXPECT_EQ(children[2]["transform"]["scale"], Json::array({3, 1, 0.5}));
  EXPECT_EQ(children[3]["instance"], "Entities/Car_Red");
  EXPECT_EQ(children[3]["name"], "red");
  // The car is switched off by its id in "inactive" but stays in the tree, so the solution may
  // still name it.
  EXPECT_EQ(children[3]["active"], false);
  EXPECT_EQ(children[3]["transform"]["position"], Json::array({-3, 0, -6}));
  EXPECT_EQ(children[3]["transform"]["rotation"], Json::array({0, 90, 0}));
  // An entity without an id is named after its list and its index there, counted from 0.
  EXPECT_EQ(children[4]["name"], "block0");
  EXPECT_EQ(children[4]["transform"]["scale"], Json::array({2, 1, 1}));
  // The group is written into the fields of the instance's first component, so this pole differs
  // from others of its template by that value alone.
  EXPECT_EQ(children[5]["components"][0]["fields"]["_group"], 4);
  const auto solution = LevelFile::ReadSolution(doc, error);
  ASSERT_TRUE(solution);
  ASSERT_EQ(solution->size(), 1u);
  EXPECT_EQ((*solution)[0].path[0], engine::Vector2(1, 2));
}

TEST(LevelFile, ALongInactiveListIsSwitchedOffInLinearTime) {
  // Each id used to be searched for among all the children: 20,000 of them took minutes.
  constexpr int kCoins = 20000;
  Json doc = {{"format", "level/1"}, {"coins", Json::array()}, {"inactive", Json::array()}};
  for (int i = 0; i < kCoins; ++i) {
    // Keeps the places within the allowed -100 to 100: x runs from -50 to 49 and z from -25 to 24.
    // Four coins share each place, which the file permits.
    doc["coins"].push_back({{"pos", {i % 100 - 50, i / 400 - 25}}});
    // The ids are those the coins get from their index, listed backwards: the first is coin19999.
    // The two lists therefore do not run in step, and a search that merely continued from the last
    // match would not do.
    doc["inactive"].push_back("coin" + std::to_string(kCoins - 1 - i));
  }
  std::string error;
  // Only the conversion is timed, not the building of the document. The steady clock is not moved
  // by changes to the system's time.
  const auto start = std::chrono::steady_clock::now();
  const auto templ = LevelFile::ToTemplate(doc, error);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(templ) << error;
  const Json& children = (*templ)["root"]["children"];
  ASSERT_EQ(children.size(), static_cast<size_t>(kCoins + 3));  // and the markings, last
  // Skips the two fixed children at the front and the markings at the back. A missing "active"
  // counts as true, so an entity that was overlooked fails here.
  for (size_t i = 2; i + 1 < children.size(); ++i) ASSERT_EQ(children[i].value("active", true), false) << i;
  // A generous limit, meant to tell a linear pass from a search per id on a slow machine too, not
  // to measure speed.
  EXPECT_LT(seconds, 10.0) << "switching off " << kCoins << " entities";
}

// What the level file adds under "Markings" from the instances of one template: each one's footprint
// on the ground (x0, z0, x1, z1) from its position and scale, ignoring its turn.
struct Mark {
  float x0, z0, x1, z1;
};
// Converts the level and returns the marks sorted by z0 and then x0, the order in which
// ExpectMarks compares them. On a failed conversion the list is empty, so the caller's comparison
// of sizes fails as well.
std::vector<Mark> MarkingsOf(const Json& level, const std::string& instance) {
  std::string error;
  const auto templ = LevelFile::ToTemplate(level, error);
  EXPECT_TRUE(templ) << error;
  std::vector<Mark> marks;
  if (!templ) return marks;
  const Json& children = (*templ)["root"]["children"];
  const Json& markings = children.back();
  EXPECT_EQ(markings["name"], "Markings");
  for (const Json& m : markings["children"]) {
    if (m["instance"] != instance) continue;
    const Json& t = m["transform"];
    const float x = t["position"][0], z = t["position"][2], sx = t["scale"][0], sz = t["scale"][2];
    // Position is the centre and scale the full size, so half the scale goes to either side: x 0
    // with a scale of 9.3 runs from -4.65 to 4.65.
    marks.push_back({x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2});
  }
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
    return std::tie(a.z0, a.x0) < std::tie(b.z0, b.x0);
  });
  return marks;
}

// The expected list is taken by value so that it can be sorted here, and a table may list its
// lines in any order. The other list must come sorted already, as MarkingsOf returns it.
void ExpectMarks(const std::vector<Mark>& got, std::vector<Mark> expected, const std::string& what) {
  std::sort(expected.begin(), expected.end(), [](const Mark& a, const Mark& b) {
    return std::tie(a.z0, a.x0) < std::tie(b.z0, b.x0);
  });
  // Ends the comparison on a difference in number, since the loop uses one index for both lists.
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    const Mark &g = got[i], &e = expected[i];
    EXPECT_TRUE(std::abs(g.x0 - e.x0) < 1e-3f && std::abs(g.z0 - e.z0) < 1e-3f && std::abs(g.x1 - e.x1) < 1e-3f &&
                std::abs(g.z1 - e.z1) < 1e-3f)
        << what << ": line " << i << " is " << g.x0 << ", " << g.z0 << " to " << g.x1 << ", " << g.z1 << ", not "
        << e.x0 << ", " << e.z0 << " to " << e.x1 << ", " << e.z1;
  }
}

// Edge lines run 0.35 inside every side of a ground piece that ends the lot; where another piece
// carries the ground on, they break off and run on to meet that piece's own lines at a corner.
TEST(LevelFile, EdgeLinesFollowTheLotsRimAndMeetAtJoins) {
  // Lines are 0.1 wide. One piece 10 wide and 20 deep: 10 - 0.35 = 9.65, so the top line covers z
  // 9.6 to 9.7. The bridge spans x -1 to 1, so the rim breaks off at x -0.65 and 0.65, and the
  // bridge's side lines start at z 4.65, inside the first piece, to meet it. The two halves have
  // no line at x 0, and their long lines overlap from -0.35 to 0.35.
  const struct {
    const char* what;
    const char* ground;
    std::vector<Mark> lines;
  } cases[] = {
      {"one piece", R"([{"center": [0, 0], "size": [10, 20]}])",
       {{-4.65f, -9.7f, 4.65f, -9.6f}, {-4.65f, 9.6f, 4.65f, 9.7f}, {-4.7f, -9.65f, -4.6f, 9.65f},
        {4.6f, -9.65f, 4.7f, 9.65f}}},
      {"a bridge off the top", R"([{"center": [0, 0], "size": [10, 10]}, {"center": [0, 7], "size": [2, 4]}])",
       {{-4.65f, -4.7f, 4.65f, -4.6f}, {-4.65f, 4.6f, -0.65f, 4.7f}, {0.65f, 4.6f, 4.65f, 4.7f},
        {-4.7f, -4.65f, -4.6f, 4.65f}, {4.6f, -4.65f, 4.7f, 4.65f},
        {-0.7f, 4.65f, -0.6f, 8.65f}, {0.6f, 4.65f, 0.7f, 8.65f}, {-0.65f, 8.6f, 0.65f, 8.7f}}},
      {"a lot in two halves side by side", R"([{"center": [-2, 0], "size": [4, 6]}, {"center": [2, 0], "size": [4, 6]}])",
       {{-3.65f, -2.7f, 0.35f, -2.6f}, {-0.35f, -2.7f, 3.65f, -2.6f}, {-3.65f, 2.6f, 0.35f, 2.7f},
        {-0.35f, 2.6f, 3.65f, 2.7f}, {-3.7f, -2.65f, -3.6f, 2.65f}, {3.6f, -2.65f, 3.7f, 2.65f}}},
  };
  for (const auto& c : cases)
    ExpectMarks(MarkingsOf(Parse(Level(std::string(R"("ground": )") + c.ground)), "Entities/LinePaint"), c.lines, c.what);
}

// Each wall stands on a kerb 0.08 wider on each side, striped along its longer side in whole
// stripes of about one unit, red first; a turned wall's stripes follow it; a low wall has none.
TEST(LevelFile, KerbsLineTheFootOfEveryWallInStripes) {
  // The first wall's kerb is 1.92 + 0.16 = 2.08 long, which makes two stripes of 1.04. The turned
  // wall's is 3.16 long and makes three of about 1.053. The third wall is the low one, with a
  // height of 0.3.
  const Json level = Parse(Level(R"("walls": [{"center": [0, 10], "size": [1.92, 1]},
      {"center": [2, 0], "size": [3, 0.5], "heading": 90}, {"center": [-3, 0], "size": [2, 2], "height": 0.3}])"));
  std::string error;
  const auto templ = LevelFile::ToTemplate(level, error);
  ASSERT_TRUE(templ) << error;
  std::vector<Json> kerbs;
  for (const Json& m : (*templ)["root"]["children"].back()["children"])
    if (m["instance"] == "Entities/KerbRed" || m["instance"] == "Entities/KerbWhite") kerbs.push_back(m);
  // Stops here on a wrong number, as the checks below use the indexes 0 to 4. They also rely on
  // the kerbs coming in the order of the walls.
  ASSERT_EQ(kerbs.size(), 5u);  // 2 for the first wall, 3 for the turned one, none for the low one
  const auto at = [](const Json& k, int axis) { return static_cast<float>(k["transform"]["position"][axis]); };
  const auto scale = [](const Json& k, int axis) { return static_cast<float>(k["transform"]["scale"][axis]); };
  EXPECT_EQ(kerbs[0]["instance"], "Entities/KerbRed");
  EXPECT_EQ(kerbs[1]["instance"], "Entities/KerbWhite");
  EXPECT_NEAR(scale(kerbs[0], 0), 1.04f, 1e-4f);  // (1.92 + 2 x 0.08) / 2
  EXPECT_NEAR(scale(kerbs[0], 2), 1.16f, 1e-4f);
  // Two stripes of 1.04 centred on the wall at x 0 have their own centres half a stripe to either
  // side, at -0.52 and 0.52.
  EXPECT_NEAR(at(kerbs[0], 0), -0.52f, 1e-4f);
  EXPECT_NEAR(at(kerbs[1], 0), 0.52f, 1e-4f);
  EXPECT_NEAR(at(kerbs[0], 2), 10, 1e-4f);
  EXPECT_NEAR(at(kerbs[0], 1) * 2, scale(kerbs[0], 1), 1e-5f) << "a kerb stands on the ground";
  // The turned wall's longer side runs along z: its stripes lie one behind the other, turned with it.
  for (int i = 0; i < 3; ++i) {
    const Json& k = kerbs[static_cast<size_t>(2 + i)];
    EXPECT_NEAR(at(k, 0), 2, 1e-4f);
    // The stripes are centred at about z 1.053, 0 and -1.053. The first lies at +z because a turn
    // of 90 degrees takes the wall's own -x end there.
    EXPECT_NEAR(at(k, 2), 1.05333f * static_cast<float>(1 - i), 1e-3f);
    EXPECT_EQ(k["transform"]["rotation"], Json::array({0, 90, 0}));
    // The scale is measured before the turn, so the length of a stripe is still on axis 0 although
    // it lies along z.
    EXPECT_NEAR(scale(k, 0), 1.05333f, 1e-3f);
  }
  // Index 2 is the second wall's first stripe and index 0 the first wall's. Just the order of the
  // heights is checked, so the step between them may change.
  EXPECT_GT(scale(kerbs[2], 1), scale(kerbs[0], 1)) << "neighbouring walls' kerbs are of different heights";
}

}  // namespace
