// The desktop's house-ad cards, driven through the event system as a player's clicks are: real
// time runs them, whatever the game's time scale.
#include "platform/ads/house_ad_cards.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace {

class HouseAdCardsTest : public ::testing::Test {
 protected:
  void Seconds(double s) {
    // Adding a half rounds to the nearest frame. 2.1 * 60 may come out just below 126, and plain
    // truncation would then run a frame less.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
  }
  ClickResult Click(const char* name) {
    const ClickResult r = EventSystem::Current().ClickButton(name);
    // The result is that of the click itself; the frame after it lets the cards act before the
    // test looks again.
    engine.Step(1.0 / 60);
    return r;
  }
  // The shown text of the active label with this object name, if there is one.
  std::optional<std::string> TextOf(const std::string& name) const {
    // Searches what is really drawn, so a label that exists but is hidden counts as absent. The
    // first match wins.
    for (const UiDrawItem& item : UiSystem::Current().DrawList())
      if (auto* t = dynamic_cast<Text*>(item.graphic); t && t->gameObject().name() == name) return t->text();
    return std::nullopt;
  }
  void ShowCard(AdKind kind) {
    // The video lasts 5 seconds and the close button is held back for 2, the numbers the labels
    // below count down from.
    cards.ShowFullScreen({kind, "u1", 5, 2}, [this](bool watched) { closedWith = watched; });
    engine.Step(1.0 / 60);
  }

  Engine engine;
  // Declared after the engine so that the cards are destroyed while it still exists.
  HouseAdCards cards;
  std::optional<bool> closedWith;
};

TEST_F(HouseAdCardsTest, AnInterstitialCanBeClosedOnlyAfterItsDelay) {
  ShowCard(AdKind::Interstitial);
  EXPECT_EQ(TextOf("CloseDelay"), "2");
  // During the delay the button cannot be found at all, rather than being found and refusing the
  // click.
  EXPECT_EQ(Click("HouseAdClose"), ClickResult::NotFound);
  Seconds(2.1);
  EXPECT_EQ(Click("HouseAdClose"), ClickResult::Clicked);
  EXPECT_EQ(closedWith, true);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(TextOf("Title")) << "the card is gone";
}

TEST_F(HouseAdCardsTest, ARewardedVideoClosedBeforeItsCountdownEndsIsClosedEarly) {
  struct Case {
    double watchSeconds;
    bool watchedToEnd;
    const char* countdown;
  };
  // The countdown rounds up: after 3.2 seconds about 1.8 remain, shown as 2. Unlike an
  // interstitial, this card can be closed from the start, and the callback tells whether the
  // countdown had ended.
  for (const Case& c : {Case{0, false, "Reward in 5"}, Case{3.2, false, "Reward in 2"}, Case{5.1, true, "Reward earned \u2713"}}) {
    SCOPED_TRACE(c.watchSeconds);
    // Clears the answer of the case before, which could otherwise pass for this one's.
    closedWith.reset();
    ShowCard(AdKind::RewardedVideo);
    Seconds(c.watchSeconds);
    EXPECT_EQ(TextOf("Countdown"), c.countdown);
    EXPECT_EQ(Click("HouseAdClose"), ClickResult::Clicked);
    EXPECT_EQ(closedWith, c.watchedToEnd);
  }
}

TEST_F(HouseAdCardsTest, RealTimeRunsTheCardsWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  ShowCard(AdKind::RewardedVideo);
  Seconds(5.1);
  EXPECT_EQ(TextOf("Countdown"), "Reward earned \u2713");
  Click("HouseAdClose");
  EXPECT_EQ(closedWith, true);
}

TEST_F(HouseAdCardsTest, ACardTakesEveryTouchAndAClosedOneNone) {
  ShowCard(AdKind::Interstitial);
  const Vector2 screen = UiSystem::Current().screenSize();
  // Two opposite corners and the centre stand for the whole screen. The root's name is checked
  // because the touch may land on any graphic within the card.
  for (Vector2 p : {Vector2{5, 5}, Vector2{screen.x / 2, screen.y / 2}, Vector2{screen.x - 5, screen.y - 5}}) {
    Graphic* hit = UiSystem::Current().Raycast(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->transform().root().gameObject().name(), "HouseAdInterstitial");
  }
  Seconds(2.1);
  Click("HouseAdClose");
  engine.Step(1.0 / 60);
  EXPECT_EQ(UiSystem::Current().Raycast({screen.x / 2, screen.y / 2}), nullptr);
}

TEST_F(HouseAdCardsTest, TheBannerFillsTheStripAtTheBottom) {
  cards.SetBannerShown(true);
  engine.Step(1.0 / 60);
  const Vector2 screen = UiSystem::Current().screenSize();
  // Screen y counts from the bottom edge, so a height of 10 lies inside the strip.
  Graphic* hit = UiSystem::Current().Raycast({screen.x / 2, 10});
  ASSERT_NE(hit, nullptr);
  const Rect r = hit->rectTransform()->screenRect();
  const float scale = screen.y / 1920;  // the reference height on a portrait screen of its shape
  EXPECT_NEAR(r.y, 0, 0.5);
  EXPECT_NEAR(r.height, HouseAdCards::kBannerHeight * scale, 0.5);
  EXPECT_NEAR(r.width, screen.x, 0.5);
  // Two pixels above the strip nothing is hit, so the banner leaves touches on the rest of the
  // screen alone.
  EXPECT_EQ(UiSystem::Current().Raycast({screen.x / 2, HouseAdCards::kBannerHeight * scale + 2}), nullptr);
  cards.SetBannerShown(false);
  engine.Step(1.0 / 60);
  EXPECT_EQ(UiSystem::Current().Raycast({screen.x / 2, 10}), nullptr);
}

TEST_F(HouseAdCardsTest, TheConsentDialogReportsTheAnswerOnceAndGoes) {
  for (const auto& [button, expected] : {std::pair{"HouseAdConsentYes", true}, std::pair{"HouseAdConsentNo", false}}) {
    std::optional<bool> answer;
    int answers = 0;
    cards.AskConsent([&](bool personalized) {
      answer = personalized;
      ++answers;
    });
    engine.Step(1.0 / 60);
    EXPECT_EQ(Click(button), ClickResult::Clicked);
    EXPECT_EQ(answer, expected);
    // The second click also proves that one dialog cannot answer twice, which the count below
    // confirms.
    EXPECT_EQ(Click(button), ClickResult::NotFound) << "the dialog is gone";
    EXPECT_EQ(answers, 1);
  }
}

}  // namespace
