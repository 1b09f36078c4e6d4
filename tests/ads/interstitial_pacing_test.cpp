// When an interstitial may come: the remote switch, the level of the last rewarded video, the start
// level, then the time or the level distance since the last one, with the rule values from the
// analytics remote values or from the per-country ruler table.
#include "platform/core/wall_clock.h"
#include "platform/services/scripted_document_source.h"
#include "platform/services/services.h"
#include "tests/ads/ads_fixture.h"

using namespace adstest;
using ::testing::Contains;

namespace {

constexpr double kStep = 0.25;  // frames of a quarter second keep the clock's times exact

struct Case {
  const char* name;
  std::map<std::string, std::string> values;  // analytics remote values
  bool newRuler = false;
  const char* rulerTable = nullptr;  // remote "ad_inter_country"; none: the built-in text
  int lastInterstitialLevel = -100;  // the level of the last shown one (-100: none since the start)
  double seconds = 0;                // since then
  int lastRewardVideoLevel = 0;
  int level = 0;
  bool expected = false;
};

class PacingTest : public AdsTest {
 protected:
  // A fresh session with these remote values and documents, its facade started; the last
  // interstitial `seconds` ago.
  bool CanPlay(const Case& c) {
    Restart();
    std::map<std::string, std::string> documents;
    if (c.rulerTable) documents["ad_inter_country"] = c.rulerTable;
    engine::ServiceDrivers drivers;
    drivers.documents = std::make_shared<engine::ScriptedDocumentSource>(engine::DocumentSet{documents, c.values},
                                                                        engine::ScriptedFetch::Ok);
    drivers.locale = engine::Locale{"en", "US"};
    engine::Services::Install(std::move(drivers));
    engine::Services::Analytics().Initialize();
    engine::WallClock::SetVirtual(engine::WallClock::SystemNow());
    asset->EnableNewInterstitialRuler = c.newRuler;
    Ads& ads = MakeFacade();
    Frames(12, kStep);  // remote configuration fetches and activates
    ads.PlayedInterstitialAds(c.lastInterstitialLevel);
    Frames(static_cast<int>(c.seconds / kStep + 0.5), kStep);
    ads.LastRewardVideoLevel = c.lastRewardVideoLevel;
    AdsLines();
    return ads.CanPlayInterstitial(c.level);
  }
};

TEST_F(PacingTest, TheRulesAndTheirSources) {
  const std::map<std::string, std::string> levelRule = {{"in_ruler", "1"}};
  const std::vector<Case> cases = {
      // The defaults: the time rule, from level 3, more than 25 s.
      {"below the start level", {}, false, nullptr, -100, 100, 0, 2, false},
      {"exactly 25 s", {}, false, nullptr, -100, 25, 0, 3, false},
      {"25.25 s", {}, false, nullptr, -100, 25.25, 0, 3, true},
      {"the level of the last rewarded video", {}, false, nullptr, -100, 100, 7, 7, false},
      {"another level than the last rewarded video's", {}, false, nullptr, -100, 100, 7, 8, true},
      {"show_ad off", {{"show_ad", "0"}}, false, nullptr, -100, 100, 0, 5, false},
      {"a remote start level and interval", {{"in_startlv", "6"}, {"in_interval", "10"}}, false, nullptr, -100, 10.25, 0, 6, true},
      {"a remote interval not yet over", {{"in_interval", "40"}}, false, nullptr, -100, 30, 0, 5, false},
      // The level rule: levels since the last one, whatever the time.
      {"level rule at once after the start", levelRule, false, nullptr, -100, 0, 0, 3, true},
      {"level rule, the same level again", levelRule, false, nullptr, 5, 100, 0, 5, false},
      {"level rule, the next level", levelRule, false, nullptr, 5, 0, 0, 6, true},
      {"level rule of three, two levels on", {{"in_ruler", "1"}, {"in_played", "3"}}, false, nullptr, 5, 0, 0, 7, false},
      {"level rule of three, three levels on", {{"in_ruler", "1"}, {"in_played", "3"}}, false, nullptr, 5, 0, 0, 8, true},
      {"level rule below the start level", {{"in_ruler", "1"}, {"in_startlv", "4"}}, false, nullptr, -100, 0, 0, 3, false},
      // The new ruler: the table's start level and interval, the time rule always.
      {"new ruler, built-in table (3|15)", {}, true, nullptr, -100, 15.25, 0, 3, true},
      {"new ruler, built-in table, 15 s", {}, true, nullptr, -100, 15, 0, 3, false},
      {"new ruler, remote table", {}, true, R"({"5|60": ["default"]})", -100, 60.25, 0, 5, true},
      {"new ruler, remote table, below start", {}, true, R"({"5|60": ["default"]})", -100, 100, 0, 4, false},
      {"new ruler ignores the level rule", levelRule, true, R"({"5|60": ["us"]})", 5, 10, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanPlay(c), c.expected);
  }
}

TEST_F(PacingTest, TheRuleValuesAreLoggedOnEveryAskPastTheFirstChecks) {
  Case c;
  c.values = {{"in_ruler", "1"}, {"in_startlv", "4"}, {"in_interval", "30"}, {"in_played", "2"}};
  c.level = 9;
  CanPlay(c);
  EXPECT_THAT(AdsLines(), Contains("GetInterstitialConfig:1,4,30,2"));
  c.newRuler = true;
  c.rulerTable = R"({"5|60": ["default"]})";
  CanPlay(c);
  EXPECT_THAT(AdsLines(), Contains("GetInterstitialConfig:0,5,60,1"));
  c.lastRewardVideoLevel = 9;
  CanPlay(c);
  EXPECT_THAT(AdsLines(), ::testing::Not(Contains(::testing::StartsWith("GetInterstitialConfig"))))
      << "nothing is logged on the level of the last rewarded video";
}

TEST_F(PacingTest, AFailedOrSkippedInterstitialChangesNothing) {
  Case c;
  c.level = 4;
  c.seconds = 26;
  ASSERT_TRUE(CanPlay(c));
  Ads& ads = *Ads::Instance;
  ads.ShowInterstitial([](bool, bool, Advertiser) {});  // the caller records nothing on its own
  Frames(8, kStep);
  EXPECT_TRUE(ads.CanPlayInterstitial(4));
  ads.PlayedInterstitialAds(4);
  EXPECT_FALSE(ads.CanPlayInterstitial(5));
}

}  // namespace
