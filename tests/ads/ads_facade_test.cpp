// The facade's start-up, its refill schedule, pause forwarding, and requests that find no unit.
#include "platform/core/strings.h"
#include "tests/ads/ads_fixture.h"
#include "tests/ads/fake_provider.h"

using namespace adstest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using FacadeTest = AdsTest;

// The advertiser matters in two ways: it can be on the disabled list, and it decides whether Init
// finds parameters for the provider.
std::unique_ptr<AdProvider> Fake(Advertiser advertiser) {
  return std::make_unique<FakeProvider>(advertiser, std::vector<std::string>{"U"});
}

// The shipped parameter set gives these three placements no unit, so the first step already finds
// the chain empty.
TEST_F(FacadeTest, ShippedUnitlessPlacementsFailOneFrameLaterAfterTheStepLines) {
  Ads& ads = StartFacade();
  for (AdPlacement placement : {AdPlacement::ReviveReward, AdPlacement::Retry, AdPlacement::SkinReward}) {
    SCOPED_TRACE(engine::EnumName(placement));
    callbacks.clear();
    EXPECT_FALSE(ads.IsRewardedVideoReady(placement));
    // Called for its side effect: it moves the log mark past the lines of the start and of the
    // previous round.
    AdsLines();
    const uint64_t asked = frame();
    ads.ShowRewardedVideo(Record(), placement);
    Frames(3);
    EXPECT_THAT(AdsLines(), ElementsAre("ShowRewardedVideo", "AdTask:NextCo:1", "AdTask:NextCo:2:",
                                        "AdTask:OnFinished(None, False, False)"));
    ASSERT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}));
    EXPECT_EQ(callbacks[0].frame, asked + 2) << "the step a frame later, the callback a frame after that";
  }
  EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::SkipReward)) << "a placement with a unit is filled";
}

// Requests must still be answered when there is nobody to ask, so both callers get a failure with
// no advertiser.
TEST_F(FacadeTest, WithAdsDisabledThereAreNoProvidersButTheScheduleRuns) {
  asset->EnableAds = false;
  Ads& ads = StartFacade([](Ads& a) { a.ScheduleInterval = 2; });
  EXPECT_THAT(ads.Providers(), IsEmpty());
  ads.ShowInterstitial(Record());
  ads.ShowBanner(Record());
  Frames(3);
  EXPECT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}, Callback{false, false, Advertiser::None}));
  AdsLines();
  // About 4.2 s have passed since Init by the end of this, so an interval of 2 s gives ticks at 2
  // s and 4 s and none at 6 s.
  Seconds(4.1);
  EXPECT_THAT(AdsLines(), ElementsAre("LoadIfNoAdsSchedule", "LoadIfNoAdsSchedule"));
}

TEST_F(FacadeTest, AProviderOfADisabledAdvertiserIsNotCreated) {
  // Has to be set before the facade starts, because the provider list is built during start-up.
  asset->ProductDisabledAdvertisers = {Advertiser::NetworkA};
  Ads& ads = StartFacade([](Ads& a) {
    a.ProviderKinds = {[] { return Fake(Advertiser::NetworkA); }, [] { return Fake(Advertiser::Mediation); }};
  });
  ASSERT_EQ(ads.Providers().size(), 1u);
  EXPECT_EQ(ads.Providers()[0]->Advertiser(), Advertiser::Mediation);
}

// NetworkF stands between two Mediation providers to show both sides of the stop: what came before
// it keeps running, what comes after it is never made.
TEST_F(FacadeTest, AProviderWithoutParametersEndsInitThere) {
  Ads& ads = StartFacade([](Ads& a) {
    a.ScheduleInterval = 1;
    a.ProviderKinds = {[] { return Fake(Advertiser::Mediation); }, [] { return Fake(Advertiser::NetworkF); },
                       [] { return Fake(Advertiser::Mediation); }};
  });
  EXPECT_THAT(Log(), Contains("未配置参数"));
  ASSERT_EQ(ads.Providers().size(), 2u) << "the one without parameters stays, the later one is not created";
  EXPECT_TRUE(ads.Providers()[0]->IsInited) << "the earlier provider was started";
  EXPECT_FALSE(ads.Providers()[1]->IsIniting || ads.Providers()[1]->IsInited);
  Seconds(3);
  EXPECT_THAT(AdsLines(), Not(Contains("LoadIfNoAdsSchedule"))) << "no schedule";
  // Goes well past the five-second window, so a pause that is not forwarded here can only be due
  // to the start time that was never set.
  Seconds(10);
  engine().SetApplicationPaused(true);
  EXPECT_THAT(static_cast<FakeProvider&>(*ads.Providers()[0]).pauses, IsEmpty()) << "no start time, no pause";
}

TEST_F(FacadeTest, PausesWithinFiveSecondsOfInitOrARefillAreNotForwarded) {
  Ads& ads = StartFacade([](Ads& a) {
    a.ScheduleInterval = 20;
    a.ProviderKinds = {[] { return Fake(Advertiser::Mediation); }};
  });
  auto& provider = static_cast<FakeProvider&>(*ads.Providers()[0]);
  const double initAt = engine().time().time - 2.0 / 60;  // Init ran on the first of the three frames
  // Takes times since Init and runs just the frames still needed to get there, so the calls must
  // come in rising order. For 4.9 s that is 294 frames less the 2 already run, or 292. The log is
  // emptied right before the pause, leaving only what the pause itself logs.
  auto pauseAt = [&](double sinceInit, bool paused) {
    const int frames = static_cast<int>((initAt + sinceInit - engine().time().time) * 60 + 0.5);
    Frames(frames);
    Log();
    engine().SetApplicationPaused(paused);
  };
  pauseAt(4.9, true);
  EXPECT_THAT(provider.pauses, IsEmpty());
  EXPECT_THAT(Log(), IsEmpty()) << "nothing at all is logged";
  pauseAt(5.1, false);
  EXPECT_THAT(provider.pauses, ElementsAre(false));
  EXPECT_THAT(Log(), ElementsAre("Ads:OnApplicationPause:False"));
  pauseAt(23, true);  // the refill at 20 s starts the window again
  EXPECT_EQ(provider.refills, 1);
  EXPECT_THAT(provider.pauses, ElementsAre(false));
  // The refill at 20 s moved the end of the window to 25 s. The pause held back at 23 s is
  // dropped, not delivered late, so just one more entry appears.
  pauseAt(25.1, true);
  EXPECT_THAT(provider.pauses, ElementsAre(false, true));
}

// Uses MakeFacade because StartFacade would run three frames of the usual length. Init runs in the
// first quarter-second frame, and 20 more make exactly 5 s, a value that a comparison with "at
// least" would let through.
TEST_F(FacadeTest, ThePauseWindowIsStrictlyMoreThanFiveSeconds) {
  // Frames of a quarter second keep the times exact.
  Ads& ads = MakeFacade([](Ads& a) { a.ProviderKinds = {[] { return Fake(Advertiser::Mediation); }}; });
  Frames(1, 0.25);
  auto& provider = static_cast<FakeProvider&>(*ads.Providers()[0]);
  Frames(20, 0.25);
  engine().SetApplicationPaused(true);
  EXPECT_THAT(provider.pauses, IsEmpty()) << "exactly 5 s after Init";
  Frames(1, 0.01);
  engine().SetApplicationPaused(true);
  EXPECT_THAT(provider.pauses, ElementsAre(true)) << "5.01 s after Init";
}

TEST_F(FacadeTest, AFacadeThatGoesDisposesItsProvidersAndASecondCopyGivesUp) {
  // The counter is shared with the test so that it can still be read once the provider is gone.
  auto disposals = std::make_shared<int>(0);
  Ads& ads = StartFacade([disposals](Ads& a) {
    a.ProviderKinds = {[disposals] {
      auto provider = std::make_unique<FakeProvider>(Advertiser::Mediation, std::vector<std::string>{"U"});
      provider->disposals = disposals;
      return provider;
    }};
  });
  // A second facade in the same engine. It must leave Instance and the first one's providers
  // alone.
  MakeFacade();
  Frames(2);
  EXPECT_EQ(Ads::Instance.Get(), &ads);
  EXPECT_EQ(*disposals, 0) << "the copy's end disposes nothing";
  engine::Destroy(&ads.gameObject());
  // The destruction is carried out by running a frame; ads must not be used after it.
  Frames(1);
  EXPECT_EQ(*disposals, 1);
  EXPECT_FALSE(Ads::Instance);
}

TEST_F(FacadeTest, ReadinessIsFalseUntilTheProviderHasInitialised) {
  // The three frames of StartFacade last about 0.05 s, far short of this second, so the first
  // query comes before initialisation and the one after 1.1 s more comes behind it.
  SetNetwork(R"({"initSeconds": 1})");
  Ads& ads = StartFacade();
  EXPECT_FALSE(ads.IsRewardedVideoReady(AdPlacement::SkipReward));
  Seconds(1.1);
  EXPECT_TRUE(ads.IsRewardedVideoReady(AdPlacement::SkipReward));
}

TEST_F(FacadeTest, TheJournalListsRequestsAndDeliveredCallbacksInOrder) {
  Ads& ads = StartFacade();
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  ads.ShowInterstitial(Record());
  ads.ShowBanner(Record());
  Frames(6);
  std::vector<std::string> calls;
  // An entry is either a request, with its text set, or a delivered callback. A callback is
  // written as its two flags and the advertiser, so 11:Mediation means shown and rewarded, and
  // 10:Mediation shown without a reward.
  for (const AdCall& c : ads.Journal().Since(0))
    calls.push_back(!c.request.empty() ? c.request
                                       : engine::Concat(c.isShowSucc, c.isRewarded, ":", engine::EnumName(c.ad)));
  EXPECT_THAT(calls, ElementsAre("ShowRewardedVideo:SkipReward", "ShowInterstitial", "ShowBanner", "11:Mediation",
                                 "10:Mediation", "10:Mediation"));
}

TEST_F(FacadeTest, TheShippedParameterSetHasUnitsForFivePlacementsInTheirForms) {
  // No frame is run: the parameter set is built by the direct call below, so the log holds only
  // what that call reports.
  Ads& ads = MakeFacade();
  const AdSdkParam param = ads.CreateMediationSdkParam();
  EXPECT_THAT(Log(), IsEmpty()) << "no content error";
  // The lengths follow from the required forms: a letter and 13 hex digits for the app id, 32 hex
  // digits for the key.
  EXPECT_EQ(param.appid.size(), 14u);
  EXPECT_EQ(param.appkey.size(), 32u);
  std::vector<std::string> placements;
  for (const auto& [placement, ids] : param.Units) {
    placements.push_back(engine::EnumName(placement));
    EXPECT_EQ(ids.size(), 1u);
  }
  EXPECT_THAT(placements, ::testing::UnorderedElementsAre("Banner", "Interstitial", "SkipReward", "Parking", "CoinReward"));
}

TEST_F(FacadeTest, AParameterSetOfTheWrongFormIsAContentErrorNamingFieldAndValue) {
  // Has the right length and differs only in its upper-case letters, so this shows that case is
  // checked.
  sdkSettings->Mediation.appid = "A5F0C3E81B7D24";
  sdkSettings->Mediation.appkey = "short";
  // The shipped set already lists Banner. The id b1 is malformed as well, yet only the repeat is
  // reported, as the later list is left out whole.
  sdkSettings->Mediation.Units.push_back({AdPlacement::Banner, {"b1"}});
  sdkSettings->Mediation.Units.push_back({AdPlacement::ReviveReward, {"x5f0c3e9a1d27c"}});
  Ads& ads = MakeFacade();
  const AdSdkParam param = ads.CreateMediationSdkParam();
  // Errors come in the order of the fields and then of the unit lists, and one error does not stop
  // the checks after it.
  EXPECT_THAT(Log(), ElementsAre(
      "Settings/AdSdk: Mediation.appid: expected \"a\" and 13 lower-case hex digits, found \"A5F0C3E81B7D24\"",
      "Settings/AdSdk: Mediation.appkey: expected 32 lower-case hex digits, found \"short\"",
      "Settings/AdSdk: Mediation.Units.Banner: listed twice; the later list is left out",
      "Settings/AdSdk: Mediation.Units.ReviveReward: expected \"b\" and 13 lower-case hex digits, found \"x5f0c3e9a1d27c\""));
  // UnitOf finds the first list for the placement, which is the shipped one, so this proves that
  // the earlier list was kept.
  EXPECT_EQ(param.UnitsOf(AdPlacement::Banner), std::vector<std::string>{UnitOf(AdPlacement::Banner)});
  EXPECT_EQ(param.UnitsOf(AdPlacement::ReviveReward), std::vector<std::string>{"x5f0c3e9a1d27c"}) << "passed on as it is";
}

}  // namespace
