// The banner requester's retries and refresh, and the placeholder strip's size.
#include "ads/banner_ad.h"
#include "ads/ui_banner.h"
#include "remote/analytics_wrapper.h"
#include "platform/ui/canvas.h"
#include "support/remote_values.h"
#include "tests/ads/ads_fixture.h"

using namespace adstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs a BannerAd component frame by frame against the ads facade and the simulated ad network,
// and judges it by the game times at which the facade is asked for a banner. The frame loop reads
// the facade's journal after every frame, so a request is stamped with the time of the frame that
// made it. The list of times and the journal position last through a test, which lets a test run
// in several stretches and clear the list between them.
class BannerAreaTest : public AdsTest {
 protected:
  BannerAd& MakeRequester() { return *engine::GameObject::Create("BannerAd")->AddComponent<BannerAd>(); }
  // Runs frames, noting the game time of each banner request the facade gets.
  void RunSecondsNoting(Ads& ads, double seconds) {
    // Takes sixty frames to the second; adding 0.5 before the cut to an integer rounds to the
    // nearest frame, so 15 seconds is 900 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      Frames(1);
      for (const AdCall& c : ads.Journal().Since(seen)) {
        if (c.request == "ShowBanner") requests.push_back(engine().time().time);
        // Moves on past entries of other kinds too, so that the next frame's read starts after
        // everything already looked at and no request is counted twice.
        seen = c.sequence;
      }
    }
  }
  std::vector<double> requests;
  uint64_t seen = 0;
};

TEST_F(BannerAreaTest, TheFirstBannerIsAskedForThreeSecondsAfterTheStart) {
  Ads& ads = MakeFacade();
  MakeRequester();
  RunSecondsNoting(ads, 15);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NEAR(requests[0], 3.0, 0.05);
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Shown);
}

TEST_F(BannerAreaTest, WhileTheSdkInitialisesABannerIsAskedForAboutEverySecond) {
  SetNetwork(R"({"initSeconds": 5.5})");
  Ads& ads = MakeFacade();
  MakeRequester();
  RunSecondsNoting(ads, 20);
  // Requests at about 3, 4 and 5 s fall before the SDK is ready at 5.5 s and fail; the one at
  // about 6 s succeeds and ends the retries, so the remaining 14 s add none.
  ASSERT_EQ(requests.size(), 4u) << "3 s, then a second after each failure, until one shows after 5.5 s";
  EXPECT_NEAR(requests[0], 3.0, 0.05);
  for (size_t i = 1; i < requests.size(); ++i) EXPECT_NEAR(requests[i] - requests[i - 1], 1.0, 0.06);
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Shown);
}

TEST_F(BannerAreaTest, WithShowAdOffWhenItFirstRunsNoBannerIsEverAskedFor) {
  auto useShowAd = [](const char* value) { gametest::UseRemoteValues({{"show_ad", value}}); };
  useShowAd("0");
  Frames(2);
  ASSERT_FALSE(AnalyticsWrapper::ShowAd());
  Ads& ads = MakeFacade();
  MakeRequester();
  // Two seconds is less than the 3 s wait before a first request. Turning the switch on now,
  // before that request would be due, shows that its value at the first run decides.
  RunSecondsNoting(ads, 2);
  useShowAd("1");
  RunSecondsNoting(ads, 1);
  ASSERT_TRUE(AnalyticsWrapper::ShowAd());
  RunSecondsNoting(ads, 20);
  EXPECT_THAT(requests, IsEmpty());
}

TEST_F(BannerAreaTest, ANetworkUBannerIsShownAfreshEveryFortySecondsWhenAllowed) {
  Ads& ads = StartFacade();
  BannerAd& requester = MakeRequester();
  RunSecondsNoting(ads, 4);
  ASSERT_EQ(requests.size(), 1u);
  requests.clear();
  requester.SetCanShow(false);
  // Hands the requester a success naming NetworkU, though the simulator is showing its own banner.
  // This starts the forty-second refresh without a second network, and the 45 s that follow run
  // past its end.
  requester.Callback(true, false, Advertiser::NetworkU);
  RunSecondsNoting(ads, 45);
  EXPECT_THAT(requests, IsEmpty()) << "held back while it may not show";
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Shown);
  requester.SetCanShow(true);
  const double allowedAt = engine().time().time;
  RunSecondsNoting(ads, 2);
  ASSERT_EQ(requests.size(), 1u) << "at the next look, hidden and asked for half a second later";
  EXPECT_GE(requests[0] - allowedAt, 0.5);
  // The upper bound is up to 1 s until the next look, 0.5 s between hiding and asking, and 0.05 s
  // for frame rounding.
  EXPECT_LE(requests[0] - allowedAt, 1.55);
  EXPECT_EQ(sim->bannerView(), engine::AdNetworkSimulator::BannerView::Shown);
  requests.clear();
  RunSecondsNoting(ads, 60);
  EXPECT_THAT(requests, IsEmpty()) << "a Mediation banner is left to the SDK";
}

class UIBannerTest : public AdsTest {
 protected:
  // A placeholder canvas with its strip anchored along the bottom edge.
  UIBanner& MakePlaceholder(bool stripActive = true) {
    engine::Engine::CreationBatch batch(engine());
    engine::GameObject* canvas = engine::CreateUiObject("BannerCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* strip = engine::CreateUiObject("Banner", &canvas->transform());
    auto& rt = static_cast<engine::RectTransform&>(strip->transform());
    rt.SetAnchorMin({0, 0});
    // With both anchors at height 0 and the horizontal ones at 0 and 1, the strip is as wide as
    // its canvas and its height is just the size delta's y, here 10.
    rt.SetAnchorMax({1, 0});
    rt.SetSizeDelta({0, 10});
    strip->SetActive(stripActive);
    UIBanner* banner = canvas->AddComponent<UIBanner>();
    banner->BannerCanvas = canvas;
    banner->Banner = &rt;
    ::ThirdPartAsset::Instance = asset;
    return *banner;
  }
};

TEST_F(UIBannerTest, TheStripRestsOnTheBottomEdgeAFrameAfterItFirstRuns) {
  UIBanner& banner = MakePlaceholder();
  Frames(1);
  EXPECT_EQ(asset->BannerHeight, 35);
  EXPECT_EQ(banner.Banner->sizeDelta().y, 10) << "not yet";
  Frames(1);
  EXPECT_EQ(banner.Banner->sizeDelta(), engine::Vector2(0, 55));
  // 27.5 is half of 55: the position is that of the strip's middle, so its lower edge lies at 0.
  EXPECT_EQ(banner.Banner->anchoredPosition(), engine::Vector2(0, 27.5f));
  EXPECT_FLOAT_EQ(banner.Banner->rect().height, 55);
}

TEST_F(UIBannerTest, AnInactiveStripIsNotSizedButTheHeightIsStillSet) {
  UIBanner& banner = MakePlaceholder(false);
  Frames(3);
  EXPECT_EQ(asset->BannerHeight, 35);
  EXPECT_EQ(banner.Banner->sizeDelta().y, 10);
}

TEST_F(UIBannerTest, ASecondPlaceholderDestroysItsCanvas) {
  UIBanner& first = MakePlaceholder();
  UIBanner& second = MakePlaceholder();
  // Taken before the frame runs, because the component behind the second reference goes away with
  // its canvas. The Ref can still be tested afterwards and then reads as empty.
  engine::Ref<engine::GameObject> secondCanvas = second.BannerCanvas;
  Frames(1);
  EXPECT_EQ(UIBanner::Instance.Get(), &first);
  EXPECT_FALSE(secondCanvas);
  EXPECT_TRUE(first.BannerCanvas);
}

}  // namespace
