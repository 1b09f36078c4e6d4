// The interstitial ruler table: which start level and interval apply to the device's country, and
// what a table that cannot be read falls back to.
#include <gmock/gmock.h>

#include "remote_fixture.h"

namespace {

using testing::HasSubstr;

class InterstitialRulerTest : public remotetest::RemoteTest {
 protected:
  std::pair<int, int> Ruler() {
    int start = -1, interval = -1;
    RemoteConfigWrapper::GetInterstitialRuler(start, interval);
    return {start, interval};
  }
};

TEST_F(InterstitialRulerTest, BeforeTheServiceIsInitialisedTheSettingsDefaultsApply) {
  settings->default_interstitial_start_level = 4;
  settings->default_interstitial_start_interval = 40;
  UseDocuments({{"ad_inter_country", R"({"9|9": ["default"]})"}});
  EXPECT_EQ(Ruler(), std::make_pair(4, 40));
  EXPECT_THAT(NewLog(), testing::Contains(HasSubstr("not initialized")));
}

TEST_F(InterstitialRulerTest, TheTableGivesEachCountryItsRuler) {
  struct Case {
    const char* table;  // none: the built-in text
    std::optional<std::string> country;
    std::pair<int, int> expected;
    const char* logged;  // part of a line that must be logged, or ""
  } cases[] = {
      {nullptr, "TR", {3, 15}, ""},
      // The later member naming the country wins; the others get the default.
      {R"({"5|60": ["us", "default"], "2|10": ["us"]})", "US", {2, 10}, ""},
      {R"({"5|60": ["us", "default"], "2|10": ["us"]})", "DE", {5, 60}, ""},
      {R"({" 4|20 ": ["default"]})", "DE", {4, 20}, ""},
      {R"({"4 | 20|99": ["de"]})", "DE", {4, 20}, ""},
      // A country that cannot be found is "unknown": only the default applies.
      {R"({"5|60": ["us"], "4|40": ["default"]})", std::nullopt, {4, 40}, ""},
      {R"({"5|60": ["us"], "local": []})", "DE", {3, 15}, "ruler:null"},
      {R"({"7": ["default"]})", "DE", {3, 15}, "index out of range"},
      {R"({"a|b": ["default"]})", "DE", {3, 15}, "not two whole numbers"},
      {R"({"3|": ["default"]})", "DE", {3, 15}, "not two whole numbers"},
      {"[1, 2]", "DE", {3, 15}, "expected a JSON object"},
      {"not json", "DE", {3, 15}, "ruler:null"},
      // A member that is not a list stops the reading: a country match found before it holds,
      // the default does not.
      {R"({"6|30": ["de"], "bad": "x", "9|9": ["default"]})", "DE", {6, 30}, "\"bad\" has no list"},
      {R"({"9|9": ["default"], "bad": "x"})", "FR", {3, 15}, "ruler:null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table ? c.table : "(built-in)");
    if (c.table) {
      UseDocuments({{"ad_inter_country", c.table}}, c.country);
    } else {
      UseServices(std::nullopt, engine::ScriptedFetch::Ok, c.country);
    }
    StartRemoteConfig();
    NewLog();
    EXPECT_EQ(Ruler(), c.expected);
    const std::vector<std::string> log = NewLog();
    if (*c.logged) {
      EXPECT_THAT(log, testing::Contains(HasSubstr(c.logged)));
    }
  }
}

}  // namespace
