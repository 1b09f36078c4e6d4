/*
 * Checks that JSON text is read into registered C++ types and written back without loss, and that
 * bad input gives a message instead of an exception. ParseJson turns text into a Json value,
 * ReadJsonValue fills a typed value from it, ParseJsonDocument does both and also checks the
 * "format" member, and WriteJsonValue goes the other way. The types below are registered with
 * their field names and limits, and those registrations drive both the reading and the wording of
 * the errors. The tests pin that wording, so changing a message or a limit means changing the
 * expected text here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <variant>

#include "content_fixture.h"
#include "platform/content/json.h"

using namespace engine;
using testing::HasSubstr;

namespace jsontest {

// A member missing from a document leaves its field at the default given here.
struct Row {
  int StageId = 0;
  int Point = 0;
  bool DoubleReward = false;
  std::string Icon;
  contenttest::Gear gear = contenttest::Gear::Park;
  std::vector<std::string> tags;
};

// A document with the kinds and limits that content documents use.
struct Step {
  std::optional<int> wait;
  std::optional<std::string> say;
  // The order of the alternatives shows in the error text: "expected true or false or an array of
  // 2 numbers".
  std::optional<std::variant<bool, Vector2>> lift;  // true, or where
};
// An optional field tells a member that was not given from one given with a default value, and the
// fixed array accepts exactly two entries.
struct Doc {
  std::string title;
  double scale = 1;
  std::optional<float> speed;
  std::vector<Vector2> path;
  std::array<std::string, 2> pair;
  // Each value may be a whole number or a string, and the pairs stay in the order of the document.
  NamedValues<std::variant<int, std::string>> values;
  std::vector<Step> steps;
};

}  // namespace jsontest

ENGINE_DECLARE_STRUCT(jsontest::Step);
ENGINE_DEFINE_STRUCT(jsontest::Step, "Step") {
  t.Field("wait", &jsontest::Step::wait).Range(0, 10);
  t.Field("say", &jsontest::Step::say);
  // The range applies to each coordinate when a position is given, so [2, 0] fails at lift[0], and
  // it has no bearing on true or false.
  t.Field("lift", &jsontest::Step::lift).Range(-1, 1);
  // Counts the members that were given. One that is null does not count, so a null lift beside a
  // say passes.
  t.ExactlyOneOf({"wait", "say", "lift"});
}
ENGINE_DECLARE_STRUCT(jsontest::Doc);
ENGINE_DEFINE_STRUCT(jsontest::Doc, "Doc") {
  t.Field("title", &jsontest::Doc::title).Required().NonEmpty();
  // The lower bound is excluded and the upper one included: 0 fails and 2 would pass.
  t.Field("scale", &jsontest::Doc::scale).Above(0, 2);
  t.Field("speed", &jsontest::Doc::speed).AtLeast(0);
  // NonEmpty is about the array and Range about each number inside its points, so [[0, 0], [0, 6]]
  // fails at path[1][1].
  t.Field("path", &jsontest::Doc::path).NonEmpty().Range(-5, 5);
  t.Field("pair", &jsontest::Doc::pair);
  t.Field("values", &jsontest::Doc::values);
  t.Field("steps", &jsontest::Doc::steps);
}
ENGINE_DECLARE_STRUCT(jsontest::Row);
// No field has a limit or is required, so a row may leave out any of them.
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
  // Unknown members are errors unless asked otherwise; without this option the first row's
  // "Comment" would fail the read.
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
  // The strict reading is enough here, because writing gives only registered fields.
  ASSERT_TRUE(ReadJsonValue(WriteJsonValue(rows), again, error)) << error;
  // The rows are compared in their JSON form, as Row has no equality of its own.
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
  // In the last row the number 2 is refused although it is the value behind Drive: an enum is read
  // by name only.
  for (const auto& c : cases) {
    const auto doc = ParseJson(c.text);
    ASSERT_TRUE(doc) << c.text;
    std::vector<Row> rows;
    std::string error;
    EXPECT_FALSE(ReadJsonValue(*doc, rows, error, {.ignoreUnknownMembers = c.lenient})) << c.text;
    EXPECT_THAT(error, HasSubstr(c.expected));
  }
  std::string error;
  // The error pointer may be left out, as in the other calls here; when given, it receives the
  // reason.
  EXPECT_EQ(ParseJson("[1, 2", &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("not valid JSON"));
  EXPECT_EQ(ParseJson(""), std::nullopt);
}

TEST(JsonTest, DocumentsReadTheirKindsAndWriteThemBack) {
  Doc doc;
  std::string error;
  ASSERT_TRUE(ParseJsonDocument(R"({"format": "doc/1", "title": "t", "scale": 0.25, "path": [[1, 2], [-5, 5]],
      "pair": ["a", "b"], "values": {"z": 1, "a": "x"},
      "steps": [{"wait": 3}, {"say": "hi"}, {"lift": true}, {"lift": [0.5, -1]}, {"lift": null, "say": "x"}]})",
                                "doc/1", doc, error))
      << error;
  EXPECT_EQ(doc.title, "t");
  EXPECT_EQ(doc.scale, 0.25);
  EXPECT_FALSE(doc.speed) << "not given";
  EXPECT_EQ(doc.path, (std::vector<Vector2>{{1, 2}, {-5, 5}}));
  EXPECT_EQ(doc.pair, (std::array<std::string, 2>{"a", "b"}));
  ASSERT_EQ(doc.values.size(), 2u);
  // Sorting by name would put "a" first, so finding "z" here shows that the order was kept.
  EXPECT_EQ(doc.values[0].first, "z") << "in document order";
  EXPECT_EQ(std::get<int>(doc.values[0].second), 1);
  EXPECT_EQ(std::get<std::string>(doc.values[1].second), "x");
  ASSERT_EQ(doc.steps.size(), 5u);
  EXPECT_EQ(doc.steps[0].wait, 3);
  // The kind of the JSON value picks the alternative: true gives the bool, and the array in the
  // next step gives the position.
  EXPECT_EQ(std::get<bool>(*doc.steps[2].lift), true);
  EXPECT_EQ(std::get<Vector2>(*doc.steps[3].lift), Vector2(0.5f, -1));
  EXPECT_FALSE(doc.steps[4].lift) << "null is not given";

  Doc again;
  const Json written = WriteJsonValue(doc);
  // ReadJsonValue asks for no "format" member, which Doc does not have as a field; only
  // ParseJsonDocument expects one.
  ASSERT_TRUE(ReadJsonValue(written, again, error)) << error;
  EXPECT_EQ(WriteJsonValue(again), written);
}

TEST(JsonTest, DocumentLimitsAndShapesAreCheckedWithTheValueFound) {
  // The members of a valid document without the braces, so that each case can add a single fault.
  // In the case that gives the title twice, the later, empty one is the one checked.
  const std::string ok = R"("format": "doc/1", "title": "t")";
  // Two cases go just past what a type can hold: 1e39 is above the largest float, about 3.4e38,
  // and 4294967297 is 2 to the power 32 plus 1, which would turn into 1 if it were cut to 32 bits.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"format": "doc/1"})", R"(member "title": missing)"},
      {"{" + ok + R"(, "title": ""})", R"(member "title": expected a non-empty string, got the string "")"},
      {"{" + ok + R"(, "scale": 0})", R"(member "scale": expected a number above 0 and at most 2, got 0)"},
      {"{" + ok + R"(, "scale": 2.5})", R"(member "scale": expected a number above 0 and at most 2, got 2.5)"},
      {"{" + ok + R"(, "speed": -1})", R"(member "speed": expected a number of at least 0, got -1)"},
      {"{" + ok + R"(, "speed": 1e39})", R"(member "speed": the number 1e+39 is out of range)"},
      {"{" + ok + R"(, "path": []})", R"(member "path": expected a non-empty array, got [])"},
      {"{" + ok + R"(, "path": [[0, 0], [0, 6]]})", R"(member "path[1][1]": expected a number from -5 to 5, got 6)"},
      {"{" + ok + R"(, "pair": ["a"]})", R"(member "pair": expected an array of 2 strings, got ["a"])"},
      {"{" + ok + R"(, "values": {"k": [1]}})", R"(member "values.k": expected a whole number or a string, got [1])"},
      {"{" + ok + R"(, "values": {"k": 4294967297}})", R"(member "values.k": the number 4294967297 does not fit in an int)"},
      {"{" + ok + R"(, "steps": [{}]})", R"(member "steps[0]": expected one of wait, say, lift)"},
      {"{" + ok + R"(, "steps": [{"wait": 1, "say": "x"}]})",
       R"(member "steps[0]": expected only one of wait, say, lift, got wait and say)"},
      {"{" + ok + R"(, "steps": [{"wait": 11}]})", R"(member "steps[0].wait": expected a whole number from 0 to 10, got 11)"},
      {"{" + ok + R"(, "steps": [{"lift": [2, 0]}]})", R"(member "steps[0].lift[0]": expected a number from -1 to 1, got 2)"},
      {"{" + ok + R"(, "steps": [{"lift": "up"}]})",
       R"(member "steps[0].lift": expected true or false or an array of 2 numbers, got the string "up")"},
      {"{" + ok + R"(, "extra": 1})", R"(member "extra": Doc has no such field)"},
      {R"({"format": 5, "title": "t"})", R"(member "format": expected "doc/1", got the number 5)"},
      {R"({"title": "t"})", R"(member "format": missing (expected "doc/1"))"},
      {R"(["doc/1"])", R"(expected an object, got ["doc/1"])"},
      {R"({"format": "doc/1", "title": ")" + std::string(100, 'x') + R"("]})",
       "the text is not valid JSON: parse error at line 1, column 132"},
  };
  // The last case ends in the wrong bracket: 30 characters up to the opening quote of the title,
  // 100 letters and the closing quote put that bracket in column 132.
  for (const auto& [text, expected] : cases) {
    Doc doc;
    std::string error;
    EXPECT_FALSE(ParseJsonDocument(text, "doc/1", doc, error)) << text;
    EXPECT_THAT(error, HasSubstr(expected)) << text;
  }
  // A long value is shortened in the message.
  Doc doc;
  std::string error;
  EXPECT_FALSE(ParseJsonDocument("{" + ok + R"(, "scale": ")" + std::string(200, 'y') + R"("})", "doc/1", doc, error));
  // The bad value alone is 200 letters, so a message under 150 cannot hold all of it.
  EXPECT_LT(error.size(), 150u) << error;
  EXPECT_THAT(error, HasSubstr("yyy...")) << error;
}

TEST(JsonTest, ObjectsKeepTheirMembersInDocumentOrder) {
  const auto doc = ParseJson(R"({"3|15": ["default"], "1|5": ["cn"], "local": []})");
  ASSERT_TRUE(doc);
  std::vector<std::string> keys;
  // Sorted keys would begin with "1|5", so this order can only come from the document.
  for (auto it = doc->begin(); it != doc->end(); ++it) keys.push_back(it.key());
  EXPECT_THAT(keys, testing::ElementsAre("3|15", "1|5", "local"));
}

TEST(JsonTest, FloatsAreWrittenShortestAndReadBackExactly) {
  for (const float f : {0.1f, 1.0f / 3.0f, -2.5e-7f, 123456.789f}) {
    float back = 0;
    std::string error;
    const Json j = WriteJsonValue(f);
    // The value goes through text and back, so the comparison below covers the digits written and
    // not just the Json object. It is exact on purpose: a near match would hide lost digits.
    ASSERT_TRUE(ReadJsonValue(ParseJson(j.dump()).value(), back, error)) << error;
    EXPECT_EQ(back, f) << j.dump();
  }
  // Widened to a double, 0.1f would print as 0.10000000149011612; the shortest text that reads
  // back as the same float is 0.1.
  EXPECT_EQ(WriteJsonValue(0.1f).dump(), "0.1");
}

}  // namespace
}  // namespace jsontest
