// The mediation provider on the ad network simulator: initialisation, the consent offer, its
// three unit kinds turning the SDK's notifications (handed over from the SDK's thread) into the
// tasks' Next and OnFinished, and the log line of every notification.
#include <fstream>
#include <thread>

#include "ads/mediation_provider.h"
#include "ads/mediation_units.h"
#include "tests/ads/ads_fixture.h"

using namespace adstest;
using engine::AdKind;
using engine::AdNotice;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using MediationTest = AdsTest;

// Gives the names of a placement's units in their stored order. A placement without an entry makes
// the lookup throw, which fails the test instead of passing for an empty list.
std::vector<std::string> UnitClasses(const AdProvider& provider, AdPlacement placement) {
  std::vector<std::string> names;
  for (const auto& unit : provider.Units.at(placement)) names.push_back(unit->ToString());
  return names;
}

TEST_F(MediationTest, InitSuccessCreatesAUnitOfEachPlacementsKind) {
  Ads& ads = StartFacade();
  EXPECT_THAT(AdsLines(), Contains("Developer Develop callback SDK initSuccess"));
  ASSERT_EQ(ads.Providers().size(), 1u);
  const AdProvider& provider = *ads.Providers()[0];
  EXPECT_EQ(provider.Advertiser(), Advertiser::Mediation);
  EXPECT_TRUE(provider.IsInited);
  EXPECT_FALSE(provider.IsIniting);
  EXPECT_THAT(UnitClasses(provider, AdPlacement::Banner), ElementsAre("MediationBanner"));
  EXPECT_THAT(UnitClasses(provider, AdPlacement::Interstitial), ElementsAre("MediationInterstitial"));
  for (AdPlacement p : {AdPlacement::SkipReward, AdPlacement::Parking, AdPlacement::CoinReward})
    EXPECT_THAT(UnitClasses(provider, p), ElementsAre("MediationRewardedVideo"));
  // Counts the key instead of looking it up, since a lookup of this absent placement would throw.
  EXPECT_EQ(provider.Units.count(AdPlacement::ReviveReward), 0u);
  EXPECT_EQ(provider.Units.at(AdPlacement::SkipReward)[0]->UnitId, UnitOf(AdPlacement::SkipReward));
  EXPECT_EQ(sim->debugLog(), asset->DebugLog);
}

TEST_F(MediationTest, AfterAFailedInitTheUnitsExistButNoneIsOffered) {
  SetNetwork(R"({"init": "fail"})");
  Ads& ads = StartFacade();
  EXPECT_THAT(AdsLines(), Contains("Developer callback SDK initFail:network unreachable (simulated)"));
  const AdProvider& provider = *ads.Providers()[0];
  EXPECT_FALSE(provider.IsInited);
  EXPECT_FALSE(provider.IsIniting);
  // The five are Banner, Interstitial, SkipReward, Parking and CoinReward. They are stored in
  // spite of the failure, while GetUnits below gives none of them out, so readiness is false as
  // well.
  EXPECT_EQ(provider.Units.size(), 5u);
  EXPECT_TRUE(provider.GetUnits(AdPlacement::SkipReward).empty());
  EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::SkipReward));
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Seconds(1);
  // The caller still gets its one answer when no unit can be tried: not shown, no reward, no
  // advertiser.
  EXPECT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}));
}

TEST_F(MediationTest, TheConsentDialogIsOfferedInTheEUWhileNoAnswerIsKept) {
  struct Case {
    const char* region;
    const char* keptAnswer;  // in the data folder, or none
    int dialogs;
    const char* line;
  };
  // The first two rows differ just in the kept answer: both log location 1, but the kept answer
  // brings the dialogs from one to none. The last two rows show that a location outside the EU or
  // an unknown one opens no dialog even without an answer.
  for (const Case& c : {Case{"EU", nullptr, 1, "Developer callback didGetUserLocation(): 1"},
                        Case{"EU", "nonPersonalized", 0, "Developer callback didGetUserLocation(): 1"},
                        Case{"outsideEU", nullptr, 0, "Developer callback didGetUserLocation(): 2"},
                        Case{"unknown", nullptr, 0, "Developer callback didGetUserLocation(): 0"}}) {
    SCOPED_TRACE(std::string(c.region) + (c.keptAnswer ? " answered" : ""));
    Restart();
    // The answer file outlives a restart, so the previous row's answer has to go before this row's
    // state is set up.
    std::filesystem::remove(dataDir / engine::AdNetworkSimulator::kConsentFileName);
    // The temporary stream closes at the end of this statement, so the answer is on disk before
    // the simulator is given the folder.
    if (c.keptAnswer) std::ofstream(dataDir / engine::AdNetworkSimulator::kConsentFileName) << c.keptAnswer;
    sim->SetDataFolder(dataDir);
    SetNetwork(std::string(R"({"region": ")") + c.region + "\"}");
    StartFacade();
    EXPECT_EQ(sim->consentDialogsShown(), c.dialogs);
    EXPECT_THAT(AdsLines(), Contains(c.line));
  }
}

TEST_F(MediationTest, EveryNotificationWritesItsLineOncePerUnitOfItsKind) {
  // Starting the facade creates the units that listen to the SDK; without them an injected
  // notification would write no line.
  Ads& ads = StartFacade();
  (void)ads;
  struct Case {
    AdKind kind;
    AdNotice notice;
    std::string line;
  };
  const std::vector<Case> cases = {
      {AdKind::Banner, AdNotice::AutoRefreshed, "Developer callback onAdAutoRefresh :u7"},
      {AdKind::Banner, AdNotice::AutoRefreshFailed, "Developer callback onAdAutoRefreshFail : u7--code:42--msg:oops"},
      {AdKind::Banner, AdNotice::Clicked, "Developer callback onAdClick :u7"},
      {AdKind::Banner, AdNotice::Closed, "Developer callback onAdClose :u7"},
      {AdKind::Banner, AdNotice::Impression, "Developer callback onAdImpress :u7"},
      {AdKind::Banner, AdNotice::Loaded, "Developer callback onAdLoad :u7"},
      {AdKind::Banner, AdNotice::LoadFailed, "Developer callback onAdLoadFail : : u7--code:42--msg:oops"},
      {AdKind::Banner, AdNotice::CloseButtonTapped, "Developer callback onAdCloseButtonTapped :u7"},
      {AdKind::Banner, AdNotice::SourceLoadStarted, "Developer startLoadingADSource------"},
      {AdKind::Interstitial, AdNotice::Clicked, "Developer callback onInterstitialAdClick :u7"},
      {AdKind::Interstitial, AdNotice::Closed, "Developer callback onInterstitialAdClose :u7"},
      {AdKind::Interstitial, AdNotice::Loaded, "Developer callback onInterstitialAdLoad :u7"},
      {AdKind::Interstitial, AdNotice::LoadFailed, "Developer callback onInterstitialAdLoadFail :u7--erg.code:42--msg:oops"},
      {AdKind::Interstitial, AdNotice::Shown, "Developer callback onInterstitialAdShow :u7"},
      {AdKind::Interstitial, AdNotice::ShowFailed, "Developer callback onInterstitialAdFailedToShow :u7"},
      {AdKind::Interstitial, AdNotice::VideoStarted, "Developer callback onInterstitialAdStartPlayingVideo :u7"},
      {AdKind::Interstitial, AdNotice::VideoEnded, "Developer callback onInterstitialAdEndPlayingVideo :u7"},
      {AdKind::Interstitial, AdNotice::VideoFailed, "Developer callback onInterstitialAdFailedToPlayVideo :u7--code:42--msg:oops"},
      {AdKind::Interstitial, AdNotice::SourceLoadFilled, "Developer finishLoadingADSource------"},
      {AdKind::Interstitial, AdNotice::SourceLoadFailed, "Developer failToLoadADSource------"},
      {AdKind::RewardedVideo, AdNotice::Clicked, "Developer callback onInterstitialAdClick :u7"},
      {AdKind::RewardedVideo, AdNotice::Closed, "Developer callback onInterstitialAdClose :u7"},
      {AdKind::RewardedVideo, AdNotice::Loaded, "Developer callback onInterstitialAdLoad :u7"},
      {AdKind::RewardedVideo, AdNotice::LoadFailed, "Developer callback onInterstitialAdLoadFail :u7--erg.code:42--msg:oops"},
      {AdKind::RewardedVideo, AdNotice::VideoStarted, "Developer callback onRewardedVideoAdAgainPlayStart :u7"},
      {AdKind::RewardedVideo, AdNotice::VideoEnded, "Developer callback onInterstitialAdEndPlayingVideo :u7"},
      {AdKind::RewardedVideo, AdNotice::VideoFailed, "Developer callback onInterstitialAdFailedToPlayVideo :u7--code:42--msg:oops"},
      {AdKind::RewardedVideo, AdNotice::SourceBidStarted, "Developer startBiddingADSource------"},
      {AdKind::RewardedVideo, AdNotice::SourceBidFilled, "Developer finishBiddingADSource------"},
      {AdKind::RewardedVideo, AdNotice::SourceBidFailed, "Developer failBiddingADSource------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The same id and error go into every row, whether or not its line prints them. The id u7
    // belongs to no unit here, so the lines are written without regard to whose ad the
    // notification is about.
    engine::AdNotification n;
    n.kind = c.kind;
    n.notice = c.notice;
    n.unitId = "u7";
    n.errorCode = "42";
    n.errorMessage = "oops";
    // Reading the log also empties it, so the comparison below sees just what this notification
    // wrote.
    Log();
    sim->Inject(n);
    // The notification is handed over to the main thread, and its line appears when the next frame
    // runs.
    Frames(1);
    const size_t units = c.kind == AdKind::RewardedVideo ? 3 : 1;  // SkipReward, Parking, CoinReward
    // Compares the whole log, so an extra line fails as much as a missing one. A rewarded video
    // notification must give the same line three times, once from the unit of each placement.
    EXPECT_EQ(Log(), std::vector<std::string>(units, c.line));
  }
  // Notices a kind does not handle write nothing.
  engine::AdNotification n;
  // The same notice on an interstitial writes a line in the table above, so it is the pairing with
  // a rewarded video that stays silent.
  n.kind = AdKind::RewardedVideo;
  n.notice = AdNotice::Shown;
  n.unitId = "u7";
  sim->Inject(n);
  Frames(1);
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(MediationTest, AVideoEndsAsItsNotificationsSay) {
  struct Case {
    const char* settings;
    Callback expected;
  };
  // The callback's values are shown, rewarded and advertiser. A video closed early still counts as
  // shown but earns nothing, while a failed video and one that was never ready end alike, with no
  // advertiser named.
  for (const Case& c : {Case{R"({"rewarded": {"outcome": "rewarded"}})", {true, true, Advertiser::Mediation}},
                        Case{R"({"rewarded": {"outcome": "closedEarly"}})", {true, false, Advertiser::Mediation}},
                        Case{R"({"rewarded": {"outcome": "failed"}})", {false, false, Advertiser::None}},
                        Case{R"({"rewarded": {"ready": false}})", {false, false, Advertiser::None}}}) {
    SCOPED_TRACE(c.settings);
    // Each row needs a fresh session, and its network settings have to be in place before the
    // facade starts and the units begin loading.
    Restart();
    SetNetwork(c.settings);
    Ads& ads = StartFacade();
    ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
    Frames(6);
    EXPECT_THAT(callbacks, ElementsAre(c.expected));
    // A finished task must also leave the facade's list, whichever way the video ended.
    EXPECT_THAT(ads.Tasks(), IsEmpty());
  }
}

TEST_F(MediationTest, ACloseForAnotherUnitOnlyWritesItsLineAndASecondCloseDoesNothing) {
  // Two seconds of showing leave room to inject a foreign close while the video is open, and the
  // duplicate setting makes the video's own close arrive twice.
  SetNetwork(R"({"rewarded": {"showSeconds": 2, "duplicate": true}})");
  Ads& ads = StartFacade();
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Frames(3);
  engine::AdNotification other;
  other.kind = AdKind::RewardedVideo;
  other.notice = AdNotice::Closed;
  other.unitId = UnitOf(AdPlacement::Parking);
  // Marked as rewarded so that a unit wrongly taking this close for its own would finish the task
  // with a reward, which the empty callback list below would expose.
  other.rewarded = true;
  sim->Inject(other);
  // The injected close has not been handled yet, as no frame has run since, so this drops earlier
  // lines without losing the one looked for next.
  Log();
  Frames(2);
  EXPECT_THAT(Log(), Contains("Developer callback onInterstitialAdClose :" + other.unitId));
  EXPECT_THAT(callbacks, IsEmpty());
  Seconds(2);
  EXPECT_THAT(callbacks, ElementsAre(Callback{true, true, Advertiser::Mediation})) << "its own close, sent twice";
  const std::vector<std::string> lines = Log();
  // Two closes, each logged by the three rewarded video units, make six lines, although the task
  // finishes just once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Developer callback onInterstitialAdClose :" + UnitOf(AdPlacement::SkipReward)),
            2 * 3);
  EXPECT_THAT(lines, Contains("[ads]AdTask:OnFinished(Mediation, True, True)"));
}

TEST_F(MediationTest, AnInterstitialShowsWhenReadyAndPassesOnWhenNot) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    Restart();
    Ads& ads = StartFacade();
    if (!ready) {
      // The ad loaded at start is shown; the reload finds no fill.
      SetNetwork(R"({"interstitial": {"ready": false}})");
      // Uses up the interstitial that was ready, with a callback that records nothing, so the list
      // checked at the end holds just the second show's answer.
      ads.ShowInterstitial([](bool, bool, Advertiser) {});
      Frames(6);
    }
    AdsLines();
    ads.ShowInterstitial(Record());
    Frames(6);
    // The log tells the two paths apart: a ready unit shows its ad, and one that is not ready
    // passes the task on. With no further unit to try, the task then ends without an advertiser.
    EXPECT_THAT(AdsLines(), Contains(ready ? "MediationInterstitial:Show" : "MediationInterstitial:Next"));
    EXPECT_THAT(callbacks, ElementsAre(ready ? Callback{true, false, Advertiser::Mediation}
                                             : Callback{false, false, Advertiser::None}));
  }
}

TEST_F(MediationTest, ABannerFinishesOnItsImpressionAndMovesOnWhenItFailsToLoad) {
  Ads& ads = StartFacade();
  ads.ShowBanner(Record());
  Frames(4);
  // A banner earns no reward, so the second value stays false even on success.
  EXPECT_THAT(callbacks, ElementsAre(Callback{true, false, Advertiser::Mediation}));
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Shown);
  ads.HideBanner();
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Hidden);
  // Changed after the first banner has shown, so the failure applies to the second request. The
  // callbacks are cleared as well, to keep the first success out of the final comparison.
  SetNetwork(R"({"banner": {"outcome": "failed"}})");
  callbacks.clear();
  ads.ShowBanner(Record());
  Frames(5);
  EXPECT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}));
}

TEST_F(MediationTest, TheSdksAnswersActOnlyOnceHandedToTheMainThread) {
  ::ThirdPartAsset::Instance = asset;  // the "[ads]" lines
  MediationProvider provider;
  // Set by hand because the SDK's answers are called here directly, without running Init. It gives
  // the checks a value that must stay true until the main thread acts.
  provider.IsIniting = true;
  Log();
  std::thread sdkThread([&] {
    provider.initSuccess();
    provider.didGetUserLocation(engine::MediationSdk::kLocationOutOfEU);
  });
  // Joining first means both answers have been delivered before the checks, so unchanged state
  // shows that they are waiting, not that they have yet to be sent.
  sdkThread.join();
  EXPECT_TRUE(provider.IsIniting) << "nothing acts on the SDK's thread";
  EXPECT_FALSE(provider.IsInited);
  EXPECT_THAT(Log(), IsEmpty());
  Frames(1);
  EXPECT_FALSE(provider.IsIniting);
  EXPECT_TRUE(provider.IsInited);
  // The two lines come out in the order the SDK's thread made the calls, both within a single
  // frame.
  EXPECT_THAT(AdsLines(), ElementsAre("Developer Develop callback SDK initSuccess",
                                      "Developer callback didGetUserLocation(): 2"));
}

// Counts the status and readiness queries, and passes every call on to a simulator.
class QueryCountingSdk : public engine::MediationSdk {
 public:
  explicit QueryCountingSdk(engine::Engine& engine) : network_(engine) {}
  // Mutable because the two query methods that count here are const in the interface.
  mutable std::map<std::string, int> queries;  // "banner:<unit>", "interstitial:<unit>", "rewarded:<unit>"

  void SetDebugLog(bool on) override { network_.SetDebugLog(on); }
  void RequestUserLocation(engine::UserLocationListener& l) override { network_.RequestUserLocation(l); }
  void Initialize(const std::string& id, const std::string& key, engine::MediationInitListener& l) override {
    network_.Initialize(id, key, l);
  }
  int ConsentLevel() const override { return network_.ConsentLevel(); }
  void ShowConsentDialog() override { network_.ShowConsentDialog(); }
  void LoadBanner(const std::string& unit, const engine::BannerLoadExtras& e) override { network_.LoadBanner(unit, e); }
  std::string BannerStatus(const std::string& unit) const override {
    ++queries["banner:" + unit];
    return network_.BannerStatus(unit);
  }
  void ShowBanner(const std::string& unit, engine::BannerPosition p) override { network_.ShowBanner(unit, p); }
  void HideBanner(const std::string& unit) override { network_.HideBanner(unit); }
  void AddAutoLoad(AdKind kind, const std::vector<std::string>& units) override { network_.AddAutoLoad(kind, units); }
  bool IsAutoLoadedReady(AdKind kind, const std::string& unit) const override {
    // The kind's name is part of the key, so interstitial and rewarded video queries stay apart
    // though both come through this method.
    ++queries[std::string(engine::AdKindName(kind)) + ":" + unit];
    return network_.IsAutoLoadedReady(kind, unit);
  }
  void ShowAutoLoaded(AdKind kind, const std::string& unit) override { network_.ShowAutoLoaded(kind, unit); }
  // Hands back the simulator's own subscription id, which is what lets Unsubscribe pass its
  // argument straight through.
  SubscriptionId Subscribe(AdKind kind, Handler h) override { return network_.Subscribe(kind, std::move(h)); }
  void Unsubscribe(SubscriptionId id) override { network_.Unsubscribe(id); }
  void ForgetInitListener(const engine::MediationInitListener& l) override { network_.ForgetInitListener(l); }
  void ForgetLocationListener(const engine::UserLocationListener& l) override { network_.ForgetLocationListener(l); }

 private:
  engine::AdNetworkSimulator network_;
};

TEST_F(MediationTest, ResumingAsksBannerAndInterstitialUnitsAndLeavesRewardedVideosAlone) {
  auto owned = std::make_unique<QueryCountingSdk>(engine());
  // The reference is taken before ownership moves to the SDK registry, so that the test can still
  // read the counts. Installing has to come before the facade starts, or the provider would start
  // on the SDK installed before.
  QueryCountingSdk& sdk = *owned;
  engine::MediationSdk::Install(std::move(owned));
  StartFacade();
  Seconds(6);
  // Start-up makes queries of its own; after six seconds for these to settle, the counts are
  // dropped so that what follows comes from the pause and the resume.
  sdk.queries.clear();
  engine().SetApplicationPaused(true);
  EXPECT_THAT(sdk.queries, IsEmpty()) << "a pause asks nothing";
  engine().SetApplicationPaused(false);
  // No frame runs between the resume and this check, so the queries must be made within the call
  // itself. Comparing the whole map also proves that no rewarded video unit was asked.
  EXPECT_EQ(sdk.queries, (std::map<std::string, int>{{"banner:" + UnitOf(AdPlacement::Banner), 1},
                                                     {"interstitial:" + UnitOf(AdPlacement::Interstitial), 1}}));
}

}  // namespace
