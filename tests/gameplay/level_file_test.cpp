#include <gtest/gtest.h>

#include "gameplay/level_file.h"
#include "platform/content/json.h"

using engine::Json;

namespace {

std::string Error(const std::string& text) {
  std::string error;
  const auto doc = engine::ParseJson(text, &error);
  EXPECT_TRUE(doc) << error;
  EXPECT_FALSE(LevelFile::ToTemplate(*doc, error)) << text;
  return error;
}

TEST(LevelFile, BadFilesNameTheMemberAtFault) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Purple", "pos": [0, 0]}]})", "cars[0].color"},
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Red"}]})", "cars[0].pos"},
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Red", "pos": [0]}]})", "cars[0].pos"},
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Red", "pos": [0, 0], "speed": 3}]})", "cars[0].speed"},
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Red", "pos": [0, 0]},
                                         {"id": "a", "color": "Blue", "pos": [1, 0]}]})", "cars[1].id"},
      {R"({"format": "level/1", "walls": [{"center": [0, 0], "size": [0, 1]}]})", "walls[0].size"},
      {R"({"format": "level/1", "walls": [{"center": [0, 0], "size": [1, 1], "heading": "diagonal"}]})", "walls[0].heading"},
      {R"({"format": "level/1", "ground": {"center": [0, 0]}})", "ground"},
      {R"({"format": "level/1", "poles": [{"group": 1.5, "pos": [0, 0]}]})", "poles[0].group"},
      {R"({"format": "level/1", "inactive": ["ghost"]})", "inactive[0]"},
      {R"({"format": "level/1", "coins": [{"pos": [0, 0]}], "solution": [{"id": "coin0", "path": [[0, 0]]}]})",
       "solution[0].id"},
      {R"({"format": "level/1", "cars": [{"id": "a", "color": "Red", "pos": [0, 0]}],
           "solution": [{"id": "a", "path": [[0, 0], "up"]}]})", "solution[0].path[1]"},
      {R"({"format": "level/1", "carz": []})", "carz"},
  };
  for (const auto& [text, member] : cases) {
    const std::string error = Error(text);
    EXPECT_NE(error.find(std::string("\"") + member + "\""), std::string::npos) << error;
  }
}

TEST(LevelFile, EntitiesBecomeInstancesOfTheirTemplates) {
  std::string error;
  const auto doc = engine::ParseJson(R"({"format": "level/1",
    "walls": [{"center": [2, 0], "size": [3, 0.5], "heading": 30}],
    "cars": [{"id": "red", "color": "Red", "pos": [-3, -6], "heading": 90}],
    "blocks": [{"pos": [0, 3], "size": [2, 1]}],
    "poles": [{"group": 4, "pos": [0, -2]}],
    "inactive": ["red"],
    "solution": [{"id": "red", "path": [[1, 2]]}]})", &error);
  const auto templ = LevelFile::ToTemplate(*doc, error);
  ASSERT_TRUE(templ) << error;
  const Json& root = (*templ)["root"];
  EXPECT_EQ(root["components"][0]["type"], "Vandrel.Game.Level");
  const Json& children = root["children"];
  ASSERT_EQ(children.size(), 6u);  // route lines, start markers, then the entities
  EXPECT_EQ(children[2]["instance"], "Entities/Wall");
  EXPECT_EQ(children[2]["transform"]["rotation"], Json::array({0, 30, 0}));
  EXPECT_EQ(children[2]["transform"]["scale"], Json::array({3, 1, 0.5}));
  EXPECT_EQ(children[3]["instance"], "Entities/Car_Red");
  EXPECT_EQ(children[3]["name"], "red");
  EXPECT_EQ(children[3]["active"], false);
  EXPECT_EQ(children[3]["transform"]["position"], Json::array({-3, 0, -6}));
  EXPECT_EQ(children[3]["transform"]["rotation"], Json::array({0, 90, 0}));
  EXPECT_EQ(children[4]["name"], "block0");
  EXPECT_EQ(children[4]["transform"]["scale"], Json::array({2, 1, 1}));
  EXPECT_EQ(children[5]["components"][0]["fields"]["_group"], 4);
  const auto solution = LevelFile::ReadSolution(*doc, error);
  ASSERT_TRUE(solution);
  ASSERT_EQ(solution->size(), 1u);
  EXPECT_EQ((*solution)[0].path[0], engine::Vector2(1, 2));
}

}  // namespace
