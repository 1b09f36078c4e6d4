// The ads in the whole game on the shipped content, through the headless runner and the screens
// a player presses: interstitials come only when the pacing allows them, the revive is offered when
// its video is ready and keeps interstitials away from its level, the remote switch turns ads off,
// the banner shows, and snapshots report the facade's calls.
#include <gmock/gmock.h>

#include <chrono>

#include "ads/ads.h"
#include "gameplay/game_play.h"
#include "platform/core/wall_clock.h"
#include "remote/analytics_wrapper.h"
#include "remote/third_part_asset.h"
#include "screens/screens_test.h"
#include "support/remote_values.h"

using engine::Json;
using ::testing::Contains;
using ::testing::Not;

namespace {

class AdsScenarioTest : public gametest::ScreensTest {
 protected:
  Json Calls() { return Snapshot()["ads"]["calls"]; }
  // What the snapshots from index `from` on report under `member` ("/ads/calls", "/analytics",
  // "/log"), in order.
  Json Since(size_t from, const char* member) {
    Json all = Json::array();
    for (size_t i = from; i < snapshots.size(); ++i)
      for (const Json& item : snapshots[i][Json::json_pointer(member)]) all.push_back(item);
    return all;
  }
  static int Count(const Json& events, const Json& strings) {
    int n = 0;
    for (const Json& e : events) n += e.value("strings", Json()) == strings;
    return n;
  }
  static bool Interstitial(const Json& calls) {
    for (const Json& c : calls)
      if (c == "ShowInterstitial") return true;
    return false;
  }
  // Moves the local clock, which the time rule reads, on by that many seconds.
  static void ClockForward(int seconds) {
    engine::WallClock::SetVirtual(engine::WallClock::Now() + std::chrono::seconds(seconds));
  }
  // Passes the level and presses the success screen's next-level button; answers whether an
  // interstitial came first, checking that the next level waits for it and only for it.
  bool PassAndGoOn() {
    const int level = game().CurrentLevel();
    PassLevel();
    Snapshot();
    const size_t from = snapshots.size();
    Click("BtnNextLevel");
    Seconds(0.5);
    const bool waited = game().CurrentLevel() == level;
    Seconds(1.5);
    EXPECT_EQ(game().CurrentLevel(), level + 1);
    Snapshot();
    const bool shown = Interstitial(Since(from, "/ads/calls"));
    EXPECT_EQ(waited, shown);
    EXPECT_EQ(Count(Since(from, "/analytics"), {"ReplayPage", "carry", std::to_string(level)}), shown ? 1 : 0);
    return shown;
  }
  // Fails the level with no car arrived and waits for the failure screen.
  void Fail() {
    game().GameFail(false);
    Seconds(1);
  }
};

// A start on the level, with no parking look left to earn: a full gauge would take the
// next-level button away. Levels 3, 8, 13 and 18 end in the coin reward, not the success screen.
std::vector<std::pair<std::string, int>> Prefs(int level) { return {{"LevelNum", level}, {"CurrentParking", 4}}; }

TEST_F(AdsScenarioTest, AnInterstitialAfterASuccessComesOnlyWhenThePacingAllowsIt) {
  startAds = R"({"interstitial": {"showSeconds": 1}})";
  StartShipped(Prefs(2));
  ClockForward(30);
  EXPECT_FALSE(PassAndGoOn()) << "level 2 is below the start level";
  snapshots.clear();
  runner.reset();
  session.reset();

  StartShipped(Prefs(4));
  ClockForward(30);
  EXPECT_TRUE(PassAndGoOn()) << "level 4, more than 25 s after the start";
  bool logged = false;
  for (const Json& line : Since(0, "/log")) logged |= line == "Play ads";
  EXPECT_TRUE(logged);
  EXPECT_FALSE(PassAndGoOn()) << "level 5, moments after that interstitial";
  ClockForward(30);
  EXPECT_TRUE(PassAndGoOn()) << "level 6, 30 s later";
}

TEST_F(AdsScenarioTest, TheReviveIsOfferedOnlyWhenItsVideoIsReadyAndNoCarArrived) {
  struct Case {
    const char* ads;
    bool arrive;
    bool offered;
  };
  for (const Case c : {Case{"", false, false},  // the shipped set has no ReviveReward unit
                       Case{R"({"rewarded": {"ReviveReward": {"ready": true}}})", false, true},
                       Case{R"({"rewarded": {"ReviveReward": {"ready": true}}})", true, false},
                       Case{R"({"rewarded": {"ReviveReward": {"ready": false}}})", false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ads << " arrive " << c.arrive);
    startAds = c.ads;
    StartShipped(Prefs(4));
    game().GameFail(c.arrive);
    Seconds(1);
    EXPECT_EQ(ButtonShown("BtnRevive"), c.offered);
    EXPECT_EQ(ButtonShown("BtnRestart"), !c.offered);
    snapshots.clear();
    runner.reset();
    session.reset();
  }
}

TEST_F(AdsScenarioTest, AReviveVideoKeepsInterstitialsAwayFromItsLevelWhateverItsOutcome) {
  struct Case {
    const char* outcome;
    const char* then;  // what the player presses after the video, if anything
  };
  for (const Case c : {Case{"rewarded", nullptr}, Case{"closedEarly", nullptr}, Case{"failed", "BtnRestart"}}) {
    SCOPED_TRACE(c.outcome);
    startAds = std::string(R"({"interstitial": {"showSeconds": 1}, "rewarded": {"ReviveReward": {"outcome": ")") +
               c.outcome + "\"}}}";
    StartShipped(Prefs(5));
    ClockForward(30);
    Fail();
    Snapshot();
    const size_t from = snapshots.size();
    Click("BtnRevive");
    Seconds(0.5);
    if (c.then) {
      Seconds(5);  // the countdown ends and the restart button replaces the offer
      Click(c.then);
    }
    EXPECT_EQ(game().GameState, GameState::Gaming);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 5);
    EXPECT_FALSE(PassAndGoOn()) << "no interstitial on the revive video's level";
    EXPECT_FALSE(Interstitial(Since(from, "/ads/calls"))) << "nor on the way back into it";
    EXPECT_TRUE(PassAndGoOn()) << "the next level may have one";
    snapshots.clear();
    runner.reset();
    session.reset();
  }
}

TEST_F(AdsScenarioTest, ARestartOrADeclineOnTheFailureScreenAsksForAnInterstitialWithoutWaitingForIt) {
  struct Case {
    const char* ads;
    double waitForButton;  // the decline shows 2 s into the revive countdown
    const char* button;
  };
  for (const Case c : {Case{R"({"interstitial": {"showSeconds": 2}})", 0, "BtnRestart"},
                       Case{R"({"interstitial": {"showSeconds": 2}, "rewarded": {"ReviveReward": {}}})", 2.2,
                            "BtnNoThanks"}}) {
    SCOPED_TRACE(c.button);
    startAds = c.ads;
    StartShipped({{"LevelNum", 3}});
    ClockForward(30);
    Fail();
    Seconds(c.waitForButton);
    Snapshot();
    const size_t from = snapshots.size();
    Click(c.button);
    EXPECT_EQ(game().GameState, GameState::Gaming) << "the level restarted at once";
    Seconds(0.5);
    EXPECT_EQ(Snapshot()["ads"]["tasks"], 1) << "while the interstitial is still up";
    Seconds(2);
    Snapshot();
    EXPECT_TRUE(Interstitial(Since(from, "/ads/calls")));
    EXPECT_EQ(Count(Since(from, "/analytics"), {"ReplayPage2", "replay", "3"}), 1) << "reported once it was shown";
    Fail();
    Seconds(c.waitForButton);
    Snapshot();
    const size_t again = snapshots.size();
    Click(c.button);
    Seconds(0.5);
    Snapshot();
    EXPECT_FALSE(Interstitial(Since(again, "/ads/calls"))) << "the last one was moments ago";
    snapshots.clear();
    runner.reset();
    session.reset();
  }
}

TEST_F(AdsScenarioTest, TheRemoteSwitchTurnsTheSkipAndTheInterstitialsOff) {
  StartShipped(Prefs(4));
  gametest::UseRemoteValues({{"show_ad", "0"}});
  ClockForward(30);
  Seconds(3);
  ASSERT_FALSE(AnalyticsWrapper::ShowAd());
  EXPECT_TRUE(Ads::Instance->IsRewardedVideoReady(AdPlacement::SkipReward));
  EXPECT_FALSE(ButtonShown("SkipButton"));
  EXPECT_FALSE(PassAndGoOn());
}

TEST_F(AdsScenarioTest, SnapshotsListTheRequestsAndCallbacksSinceTheLastOne) {
  StartShipped({{"LevelNum", 3}});
  Snapshot();
  Ads::Instance->ShowRewardedVideo([](bool, bool, Advertiser) {}, AdPlacement::SkipReward);
  Ads::Instance->ShowRewardedVideo([](bool, bool, Advertiser) {}, AdPlacement::ReviveReward);
  Seconds(0.5);
  EXPECT_EQ(Calls(), engine::Json::parse(R"(["ShowRewardedVideo:SkipReward", "ShowRewardedVideo:ReviveReward",
                                            [false, false, "None"], [true, true, "Mediation"]])"));
  EXPECT_EQ(Calls(), engine::Json::array());
}

TEST_F(AdsScenarioTest, TheBannerShowsThreeSecondsInAndTheAdsLinesFollowTheSettingsAsset) {
  StartShipped();
  EXPECT_EQ(Snapshot()["ads"]["banner"], "none");
  Seconds(3.2);
  const engine::Json snap = Snapshot();
  EXPECT_EQ(snap["ads"]["banner"], "shown");
  EXPECT_EQ(snap["ads"]["calls"], engine::Json::parse(R"(["ShowBanner", [true, false, "Mediation"]])"));
  EXPECT_THAT(snap["log"], Contains("[ads]ShowBanner")) << "the shipped asset has them on";
  ThirdPartAsset::Instance->ShowDetailAdLog = false;
  Ads::Instance->ShowBanner([](bool, bool, Advertiser) {});
  Seconds(0.2);
  const engine::Json off = Snapshot();
  EXPECT_EQ(off["ads"]["calls"][0], "ShowBanner");
  EXPECT_THAT(off["log"], Not(Contains("[ads]ShowBanner")));
}

}  // namespace
