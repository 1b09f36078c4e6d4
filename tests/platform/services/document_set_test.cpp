/*
 * Checks that a JSON text is parsed into named documents and named values, both held as strings,
 * and that bad input is refused with a message saying where it went wrong. One test takes a good
 * text through parsing, writing and reading back; the other runs a table of bad texts.
 */
#include "platform/services/document_set.h"

#include <gtest/gtest.h>

#include "platform/content/json.h"

namespace {

TEST(DocumentSet, DocumentsAreTextsOrJsonAndValuesTextsOrNumbers) {
  std::string error;
  const auto set = engine::ParseDocumentSet(
      R"({"documents": {"ad_banner": "{\"default\": \"u\"}", "ad_inter": {"default": "a1"}},
          "values": {"show_ad": "0", "in_startlv": 5, "ratio": 0.5}})",
      error);
  ASSERT_TRUE(set) << error;
  EXPECT_EQ(set->documents.at("ad_banner"), R"({"default": "u"})");
  // Compared as parsed JSON because the document was given inline, so its spacing as stored text
  // does not matter here.
  EXPECT_EQ(engine::Json::parse(set->documents.at("ad_inter")), engine::Json({{"default", "a1"}}));
  EXPECT_EQ(set->values.at("show_ad"), "0");
  EXPECT_EQ(set->values.at("in_startlv"), "5");
  EXPECT_EQ(set->values.at("ratio"), "0.5");
  std::string again;
  EXPECT_EQ(engine::ReadDocumentSet(engine::WriteDocumentSet(*set), again), set) << "written and read back";
}

TEST(DocumentSet, WhatIsWrongIsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"<html>busy</html>", "not valid JSON"},
      {R"(["documents"])", "expected an object"},
      {R"({})", "expected a member"},
      {R"({"documents": [], "values": {}})", "documents: expected an object, found []"},
      {R"({"documents": {"ad_banner": 3}})", "documents.ad_banner: expected a string or a JSON document, found 3"},
      {R"({"values": {"show_ad": true}})", "values.show_ad: expected a string or a number, found true"},
      {R"({"values": {"show_ad": {"a": 1}}})", "values.show_ad: expected a string or a number"},
      {R"({"values": {}, "version": 2})", "version: unknown member"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(engine::ParseDocumentSet(text, error)) << text;
    // Only a fragment has to appear, so the text around it may change, but a member path such as
    // documents.ad_banner must stay in the message.
    EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
  }
}

}  // namespace
