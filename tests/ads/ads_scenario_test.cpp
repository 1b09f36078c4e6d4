// The ads in the whole game on the shipped content, through the headless runner: a rewarded
// video's answer decides a skip, interstitials come only when the pacing allows them, the revive
// is offered when its video is ready, and snapshots report the facade's calls.
#include <gmock/gmock.h>

#include "ads/ads.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "gameplay/screen_flow.h"
#include "platform/core/type_registry.h"
#include "platform/core/wall_clock.h"
#include "support/scenario_test.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

class AdsScenarioTest : public gametest::ScenarioTest {
 protected:
  // The game HUD's skip: only a shown and rewarded video passes the level.
  AdCallback Skip() {
    return [this](bool isShowSucc, bool isRewarded, Advertiser) {
      if (!isShowSucc || !isRewarded) return;
      Ads::Instance->LastRewardVideoLevel = game().CurrentLevel();
      User& user = GGame::Game::User();
      user.SetLevelNum(user.LevelNum() + 1);
      game().NextLevel();
    };
  }
  engine::Json Calls() { return Snapshot()["ads"]["calls"]; }
};

TEST_F(AdsScenarioTest, ASkipAfterARewardedVideoMovesOnOneLevelAndOtherwiseNothingChanges) {
  struct Case {
    const char* outcome;
    int levelAfter;
    const char* callback;
    bool shows;  // stays up for its show time
  };
  for (const Case& c : {Case{"rewarded", 4, R"([true, true, "Mediation"])", true},
                        Case{"closedEarly", 3, R"([true, false, "Mediation"])", true},
                        Case{"failed", 3, R"([false, false, "None"])", false}}) {
    SCOPED_TRACE(c.outcome);
    startAds = std::string(R"({"rewarded": {"showSeconds": 0.5, "outcome": ")") + c.outcome + "\"}}";
    StartShipped({{"LevelNum", 3}});
    Snapshot();
    Ads::Instance->ShowRewardedVideo(Skip(), AdPlacement::SkipReward);
    Seconds(0.3);
    const engine::Json during = Snapshot();
    EXPECT_EQ(during["ads"]["tasks"], c.shows ? 1 : 0);
    Seconds(1);
    const engine::Json after = Snapshot();
    EXPECT_EQ(after["LevelNum"], c.levelAfter);
    EXPECT_EQ(after["CurrentLevel"], c.levelAfter);
    EXPECT_EQ(after["ads"]["tasks"], 0);
    engine::Json calls = during["ads"]["calls"];
    for (const engine::Json& call : after["ads"]["calls"]) calls.push_back(call);
    EXPECT_EQ(calls, engine::Json::parse(std::string(R"(["ShowRewardedVideo:SkipReward", )") + c.callback + "]"));
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, c.levelAfter == 4 ? 3 : 0);
    snapshots.clear();
    runner.reset();
    session.reset();
  }
}

TEST_F(AdsScenarioTest, SnapshotsListTheRequestsAndCallbacksSinceTheLastOne) {
  StartShipped({{"LevelNum", 3}});
  Snapshot();
  Ads::Instance->ShowRewardedVideo(Skip(), AdPlacement::SkipReward);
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

TEST_F(AdsScenarioTest, AnInterstitialAfterASuccessComesOnlyWhenThePacingAllowsIt) {
  StartShipped({{"LevelNum", 2}});
  engine::WallClock::SetVirtual(engine::WallClock::SystemNow());
  Ads& ads = *Ads::Instance;
  // What the success screen's next-level button does.
  auto next = [&] {
    const int level = game().CurrentLevel();
    if (ads.CanPlayInterstitial(level)) {
      ads.ShowInterstitial([&ads, level](bool shown, bool, Advertiser) {
        if (shown) ads.PlayedInterstitialAds(level);
      });
    }
    game().NextLevel();
  };
  auto pass = [&] {
    Steps(R"([{"call": "GameSuccess"}, {"runSeconds": 1.5}])");
    next();
    Seconds(1.5);
  };
  Seconds(30);
  Snapshot();
  pass();  // from level 2: below the start level
  EXPECT_THAT(Calls(), Not(Contains("ShowInterstitial")));
  EXPECT_EQ(game().CurrentLevel(), 3);
  pass();  // from level 3, more than 25 s after the start
  EXPECT_THAT(Calls(), Contains("ShowInterstitial"));
  pass();  // from level 4, a few seconds after that interstitial
  EXPECT_THAT(Calls(), Not(Contains("ShowInterstitial")));
  Seconds(25);
  ads.LastRewardVideoLevel = game().CurrentLevel();
  pass();  // on the level of the last rewarded video
  EXPECT_THAT(Calls(), Not(Contains("ShowInterstitial")));
  pass();
  EXPECT_THAT(Calls(), Contains("ShowInterstitial"));
}

// Records what the controller tells the failure screen.
class FailScreenRecorder : public engine::Component, public ScreenFlow {
 public:
  std::vector<std::pair<bool, bool>> failUi;  // (isArrive, canRevive)
  void ShowFailUI(bool isArrive, bool canRevive) override { failUi.emplace_back(isArrive, canRevive); }
  void ShowGameUI() override {}
  void ResetGameScreen(int, float, int) override {}
  void SetScore(int) override {}
  void SetProgresss(float) override {}
  void ShowResultUI() override {}
  void ShowSuccScreen() override {}
  void OnGameStart() override {}
  void UpdateSkipButton() override {}
  void OnGameFinished() override {}
  void JumpUndoButtonToRestored() override {}
  void ShowSkinButton() override {}
  void HideSkinButton(bool) override {}
  void PlayRedoBtnAnim() override {}
  void RestoreRedoBtnAnim() override {}
  void SetFingerGuideActive(bool) override {}
  void SetTextGuideActive(bool) override {}
};

TEST_F(AdsScenarioTest, TheReviveIsOfferedOnlyWhenItsVideoIsReady) {
  struct Case {
    const char* ads;
    bool canRevive;
  };
  for (const Case& c : {Case{"", false},  // the shipped set has no ReviveReward unit
                        Case{R"({"rewarded": {"ReviveReward": {"ready": true}}})", true},
                        Case{R"({"rewarded": {"ReviveReward": {"ready": false}}})", false}}) {
    SCOPED_TRACE(c.ads);
    startAds = c.ads;
    StartShipped({{"LevelNum", 3}});
    auto* screens = engine::GameObject::Create("Screens")->AddComponent<FailScreenRecorder>();
    ScreenFlow::Register(*screens);
    Steps(R"([{"call": "GameFail"}, {"runSeconds": 1}])");
    EXPECT_THAT(screens->failUi, ElementsAre(std::pair{false, c.canRevive}));
    snapshots.clear();
    runner.reset();
    session.reset();
  }
}

}  // namespace
