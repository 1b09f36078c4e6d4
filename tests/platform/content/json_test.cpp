#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/json.h"

using namespace engine;
using testing::HasSubstr;

namespace jsontest {

struct Row {
  int StageId = 0;
  int Point = 0;
  bool DoubleReward = false;
  std::string Icon;
  contenttest::Gear gear = contenttest::Gear::Park;
  std::vector<std::string> tags;
};

}  // namespace jsontest

ENGINE_DECLARE_STRUCT(jsontest::Row);
ENGINE_DEFINE_STRUCT(jsontest::Row, "Row") {
  t.Field("StageId", &jsontest::Row::StageId);
  t.Field("Point", &jsontest::Row::Point);
  t.Field("DoubleReward", &jsontest::Row::DoubleReward);
  t.Field("Icon", &jsontest::Row::Icon);
  t.Field("gear", &jsontest::Row::gear);
  t.Field("tags", &jsontest::Row::tags);
}

namespace jsontest {
namespace {

TEST(JsonTest, TablesMapObjectsOntoRecordsByMemberName) {
  const auto doc = ParseJson(R"([
    {"StageId": 1, "Point": 10, "DoubleReward": true, "Comment": "ignored"},
    {"StageId": 2, "Icon": "car_02", "gear": "Drive", "tags": ["a", "b"]}
  ])");
  ASSERT_TRUE(doc);
  std::vector<Row> rows;
  std::string error;
  ASSERT_TRUE(ReadJsonValue(*doc, rows, error, {.ignoreUnknownMembers = true})) << error;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].StageId, 1);
  EXPECT_EQ(rows[0].Point, 10);
  EXPECT_TRUE(rows[0].DoubleReward);
  EXPECT_EQ(rows[0].Icon, "");  // missing: the default
  EXPECT_EQ(rows[1].Point, 0);
  EXPECT_EQ(rows[1].Icon, "car_02");
  EXPECT_EQ(rows[1].gear, contenttest::Gear::Drive);
  EXPECT_EQ(rows[1].tags, (std::vector<std::string>{"a", "b"}));

  // Written back, it reads the same.
  std::vector<Row> again;
  ASSERT_TRUE(ReadJsonValue(WriteJsonValue(rows), again, error)) << error;
  EXPECT_EQ(WriteJsonValue(again), WriteJsonValue(rows));
}

TEST(JsonTest, ErrorsNameTheMemberAndNeverThrow) {
  const struct {
    const char* text;
    bool lenient;
    const char* expected;
  } cases[] = {
      {R"([{"StageId": 1}, {"Point": "ten"}])", true, "member \"[1].Point\": expected a whole number, got the string \"ten\""},
      {R"([{"StageId": 1, "Comment": "x"}])", false, "member \"[0].Comment\": Row has no such field"},
      {R"({"StageId": 1})", true, "expected an array"},
      {R"([{"gear": 2}])", true, R"(member "[0].gear": expected one of Park, Drive, Reverse, got the number 2)"},
  };
  for (const auto& c : cases) {
    const auto doc = ParseJson(c.text);
    ASSERT_TRUE(doc) << c.text;
    std::vector<Row> rows;
    std::string error;
    EXPECT_FALSE(ReadJsonValue(*doc, rows, error, {.ignoreUnknownMembers = c.lenient})) << c.text;
    EXPECT_THAT(error, HasSubstr(c.expected));
  }
  std::string error;
  EXPECT_EQ(ParseJson("[1, 2", &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("not valid JSON"));
  EXPECT_EQ(ParseJson(""), std::nullopt);
}

TEST(JsonTest, ObjectsKeepTheirMembersInDocumentOrder) {
  const auto doc = ParseJson(R"({"3|15": ["default"], "1|5": ["cn"], "local": []})");
  ASSERT_TRUE(doc);
  std::vector<std::string> keys;
  for (auto it = doc->begin(); it != doc->end(); ++it) keys.push_back(it.key());
  EXPECT_THAT(keys, testing::ElementsAre("3|15", "1|5", "local"));
}

TEST(JsonTest, FloatsAreWrittenShortestAndReadBackExactly) {
  for (const float f : {0.1f, 1.0f / 3.0f, -2.5e-7f, 123456.789f}) {
    float back = 0;
    std::string error;
    const Json j = WriteJsonValue(f);
    ASSERT_TRUE(ReadJsonValue(ParseJson(j.dump()).value(), back, error)) << error;
    EXPECT_EQ(back, f) << j.dump();
  }
  EXPECT_EQ(WriteJsonValue(0.1f).dump(), "0.1");
}

}  // namespace
}  // namespace jsontest
