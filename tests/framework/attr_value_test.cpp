/*
 * Checks typed settings that live in the preference store under a key. Init loads the stored value
 * or takes the constructor's default, writes it back in normal form and raises onChanged, which is
 * why handlers that count events subscribe before it. Edits change the value in memory, and most
 * of them save as well; replacing a whole list is the exception.
 */
#include <gmock/gmock.h>

#include "framework/attr_value.h"
#include "support/game_test.h"

using ::testing::ElementsAre;
using engine::Prefs;

namespace {

class AttrValueTest : public gametest::GameTest {};

TEST_F(AttrValueTest, IntListTextIsParsedAndNormalised) {
  struct Case {
    const char* stored;
    std::vector<int> list;
    const char* rewritten;
  };
  // An empty or blank piece is dropped, while a piece that is no number becomes 0: in "3||x|5" the
  // gap vanishes and x turns into 0, giving 3, 0, 5.
  const Case cases[] = {
      {"3||x|5", {3, 0, 5}, "3|0|5"},
      {"", {}, ""},
      {" 7 |8", {7, 8}, "7|8"},
      {"-2|+4| |12a", {-2, 4, 0}, "-2|4|0"},
      {"99999999999|1", {0, 1}, "0|1"},  // out of 32-bit range does not parse
      {"+-5|-+5|--5|++5|+5", {0, 0, 0, 0, 5}, "0|0|0|0|5"},  // one optional sign only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetString("List", c.stored);
    IntListAttrValue list("List", "");
    int events = 0;
    list.onChanged.Subscribe([&](const std::vector<int>&) { ++events; });
    list.Init();
    EXPECT_EQ(list.Value(), c.list);
    EXPECT_EQ(Prefs::GetString("List"), c.rewritten);
    EXPECT_EQ(events, 1);
  }
}

TEST_F(AttrValueTest, IntListEditsSaveEveryTime) {
  IntListAttrValue list("List", "1|2");
  list.Init();
  std::vector<std::vector<int>> seen;
  list.onChanged.Subscribe([&](const std::vector<int>& v) { seen.push_back(v); });
  list.Add(2);
  EXPECT_EQ(Prefs::GetString("List"), "1|2|2");
  list.Remove(2);
  EXPECT_EQ(Prefs::GetString("List"), "1|2");  // only the first copy goes
  // The store is changed behind the list's back, so finding "1|2" again proves that Remove saved
  // from memory.
  Prefs::SetString("List", "tampered");
  list.Remove(42);  // absent: still saved and raised
  EXPECT_EQ(Prefs::GetString("List"), "1|2");
  list.SetValue({9});  // replacing the list does not write the store
  EXPECT_EQ(Prefs::GetString("List"), "1|2");
  list.Clear();
  EXPECT_EQ(Prefs::GetString("List"), "");
  ASSERT_EQ(seen.size(), 5u);  // Add, Remove, Remove, SetValue, Clear
  EXPECT_THAT(seen[3], ElementsAre(9));
}

TEST_F(AttrValueTest, ScalarAssignmentWritesAndRaisesEvenWhenEqual) {
  IntAttrValue coins("Coins", 0);
  int events = 0;
  coins.onChanged.Subscribe([&](const int&) { ++events; });
  coins.Init();
  EXPECT_TRUE(Prefs::HasKey("Coins"));
  Prefs::DeleteKey("Coins");
  coins.SetValue(coins.Value());
  EXPECT_TRUE(Prefs::HasKey("Coins"));
  // One event comes from Init and one from assigning the equal value.
  EXPECT_EQ(events, 2);
}

TEST_F(AttrValueTest, BoolsAreStoredAsOneOrZero) {
  // Any non-zero number should load as true; 2 shows that Init also rewrites it as 1.
  Prefs::SetInt("Flag", 2);
  BoolAttrValue flag("Flag", false);
  flag.Init();
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(Prefs::GetInt("Flag"), 1);
  flag.SetValue(false);
  EXPECT_EQ(Prefs::GetInt("Flag"), 0);
  BoolAttrValue fresh("Fresh", true);
  fresh.Init();
  // The fallback of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(Prefs::GetInt("Fresh", -1), 1);
}

TEST_F(AttrValueTest, HandlersCanLeave) {
  StringAttrValue name("UserName", "");
  int a = 0, b = 0;
  const auto token = name.onChanged.Subscribe([&](const std::string&) { ++a; });
  name.onChanged.Subscribe([&](const std::string&) { ++b; });
  name.SetValue("x");
  name.onChanged.Unsubscribe(token);
  name.SetValue("y");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

}  // namespace
