/*
 * Checks the text helpers: ParseDecimalInt reads a whole int or gives nothing, Trim cuts white
 * space from both ends only, and IsBlank also accepts text with no characters.
 */
#include "platform/core/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, ADecimalIntAllowsASignAndWhiteSpaceAroundItAndNothingElse) {
  // One past either kind of limit gives no value instead of wrapping, as 2147483648 shows. The
  // least int is written as a subtraction because 2147483648 does not fit an int.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},           {" 2 ", 2},        {"\t-17\n", -17},   {"+3", 3},        {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},   {"2147483648", {}}, {"abc", {}},      {"", {}},
      {"   ", {}},        {"1 2", {}},       {"2.5", {}},        {"+-5", {}},      {"+", {}},
      {"-", {}},          {"0x10", {}},      {"7a", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(engine::ParseDecimalInt(text), expected) << '"' << text << '"';
}

TEST(Strings, TrimAndBlank) {
  EXPECT_EQ(engine::Trim("  4|20 \r\n"), "4|20");
  EXPECT_EQ(engine::Trim(" \t "), "");
  EXPECT_TRUE(engine::IsBlank(" \t\r\n"));
  EXPECT_TRUE(engine::IsBlank(""));
  EXPECT_FALSE(engine::IsBlank(" x "));
}

}  // namespace
