#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class TextTest : public UiTest {};

TEST_F(TextTest, LinesBreakAtNewlinesAndBeforeWordsThatDoNotFit) {
  // With a font size of 10, each character is 5 wide; a width of 50 holds ten characters.
  const struct {
    const char* text;
    bool wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"LEVEL 12", true, {"LEVEL 12"}},
      {"Level 3 cleared!", true, {"Level 3", "cleared!"}},
      {"Best score: 250", false, {"Best score: 250"}},
      {"one\ntwo", false, {"one", "two"}},
      {"a\n\nb", true, {"a", "", "b"}},
      {"ok abcdefghijklmnop", true, {"ok", "abcdefghij", "klmnop"}},
      {"\xe5\x85\xb3\xe5\x8d\xa1\xe5\xae\x8c\xe6\x88\x90\xe5\x85\xb3\xe5\x8d\xa1\xe5\xae\x8c\xe6\x88\x90\xe5\x85\xb3\xe5\x8d\xa1", true,
       {"\xe5\x85\xb3\xe5\x8d\xa1\xe5\xae\x8c\xe6\x88\x90\xe5\x85\xb3\xe5\x8d\xa1\xe5\xae\x8c\xe6\x88\x90\xe5\x85\xb3\xe5\x8d\xa1"}},
      {"", true, {""}},
  };
  GameObject* go = CreateUiObject("label");
  Text* label = go->AddComponent<Text>();
  label->SetFontSize(10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    label->SetText(c.text);
    label->SetWrap(c.wrap);
    EXPECT_EQ(label->Lines(50), c.lines);
  }
}

TEST_F(TextTest, LongWordsSplitBetweenCharactersNotInsideThem) {
  GameObject* go = CreateUiObject("label");
  Text* label = go->AddComponent<Text>();
  label->SetFontSize(10);
  // Twelve three-byte characters at 5 units each; a width of 25 holds five of them.
  std::string word;
  for (int i = 0; i < 12; ++i) word += "\xe5\x85\xb3";
  label->SetText(word);
  const std::vector<std::string> lines = label->Lines(25);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 15u);
  EXPECT_EQ(lines[1].size(), 15u);
  EXPECT_EQ(lines[2].size(), 6u);
  // A measure of the caller's own is used instead of the estimate.
  label->SetText("ab cd");
  EXPECT_EQ(label->Lines(100, [](std::string_view s, int) { return s.size() * 30.0f; }),
            (std::vector<std::string>{"ab", "cd"}));
}

}  // namespace
