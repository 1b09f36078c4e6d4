// The ad network simulator's house ads as the desktop game draws them over a level: the banner in
// the bottom strip, the interstitial card and the rewarded video's card. With VANDREL_AD_SHOTS set
// to a folder, the pictures are written there (docs/screenshots holds them).
#include <cstdlib>

#include "ads/ads.h"
#include "platform/ads/house_ad_cards.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/ui/event_system.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

const Color kCardBackdrop{0.07f, 0.09f, 0.17f, 1};
const Color kBannerYellow{1.0f, 0.8f, 0.2f, 1};

class HouseAdRenderTest : public desktoptest::DesktopTest {
 protected:
  // Plays on without drawing (waiting is not what is tested), then draws one frame.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) game->session().Frame(kFrame);
    Frames(1);
  }
  // Shares of the sampled pixels in a band of rows (from the bottom, in pixels) that have the colour.
  static double ShareIn(const gltest::Picture& p, const Color& color, int fromY, int toY) {
    int hits = 0, samples = 0;
    for (int y = fromY; y < toY; y += 2)
      for (int x = 0; x < p.width; x += 6, ++samples)
        if (gltest::SameHue(p.At(static_cast<float>(x), static_cast<float>(y)), color)) ++hits;
    return samples ? static_cast<double>(hits) / samples : 0;
  }
  void Keep(const gltest::Picture& p, const char* name) const {
    if (const char* folder = std::getenv("VANDREL_AD_SHOTS"))
      WritePng(std::filesystem::path(folder) / name, p.width, p.height, p.rgba);
  }
};

TEST_F(HouseAdRenderTest, TheBannerAndBothCardsShowOverTheLevel) {
  StartAt(3);
  if (IsSkipped() || HasFatalFailure()) return;
  const int strip = static_cast<int>(HouseAdCards::kBannerHeight * 960 / 1920);  // pixels at 540 x 960

  Seconds(1);
  EXPECT_LT(ShareIn(Picture(), kBannerYellow, 2, strip - 2), 0.2) << "no banner before 3 s";
  Seconds(2.5);
  gltest::Picture banner = Picture();
  Keep(banner, "ad_banner.png");
  EXPECT_GT(ShareIn(banner, kBannerYellow, 2, strip - 2), 0.6) << "the house banner fills the strip";
  EXPECT_LT(ShareIn(banner, kBannerYellow, strip + 4, strip + 40), 0.2) << "and only the strip";

  Ads::Instance->ShowInterstitial([](bool, bool, Advertiser) {});
  Seconds(2.5);
  gltest::Picture interstitial = Picture();
  Keep(interstitial, "ad_interstitial.png");
  EXPECT_GT(ShareIn(interstitial, kCardBackdrop, 700, 900), 0.5) << "the card covers the lot";
  EXPECT_GT(interstitial.DistinctColors(), 20u);
  ASSERT_EQ(EventSystem::Current().ClickButton("HouseAdClose"), ClickResult::Clicked);
  Seconds(0.5);
  EXPECT_LT(ShareIn(Picture(), kCardBackdrop, 700, 900), 0.2) << "closed, the lot shows again";

  Ads::Instance->ShowRewardedVideo([](bool, bool, Advertiser) {}, AdPlacement::SkipReward);
  Seconds(2);
  gltest::Picture rewarded = Picture();
  Keep(rewarded, "ad_rewarded.png");
  EXPECT_GT(ShareIn(rewarded, kCardBackdrop, 700, 900), 0.5);
  ASSERT_EQ(EventSystem::Current().ClickButton("HouseAdClose"), ClickResult::Clicked);
}

}  // namespace
