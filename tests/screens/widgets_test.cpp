/*
 * Checks the small display widgets of the shipped screens: coin counter, level numbers, progress
 * bar, completed share and score. Values go in through the profile, the controller or the widget
 * itself, and come out as label texts, sizes and fill amounts. Widgets that follow a value are
 * read right after it changes, while those that read it at a refresh have to be refreshed by the
 * test first.
 */
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/coin_ui.h"
#include "screens/fail_screen.h"
#include "screens/progress_ui.h"
#include "screens/result_score_ui.h"
#include "screens/screens_test.h"

namespace {

class WidgetsTest : public gametest::ScreensTest {};

TEST_F(WidgetsTest, TheCoinCounterWidensWithTheBalanceAndFollowsIt) {
  StartShipped({{"Coins", 3}});
  User& user = GGame::Game::User();
  // The game may already have its own listeners on the balance, so the test compares with this
  // count and does not expect a fixed number.
  const size_t listeners = user.Coins.onChanged.HandlerCount();
  CoinUI* coins = engine::Instantiate(*ui().CoinUi, &ui().GameScreen->transform());
  Frames(1);
  ASSERT_EQ(user.Coins.onChanged.HandlerCount(), listeners + 1);
  EXPECT_EQ(coins->CoinNum->text(), "3") << "the balance at its first run";
  struct Case {
    int coins;
    float width;
  };
  // The width is 160 for one character and 20 more for each further one: 1234 gives 160 + 3 * 20 =
  // 220. The minus sign counts too, so -5 gives 180.
  for (const Case c : {Case{7, 160}, Case{1234, 220}, Case{0, 160}, Case{-5, 180}}) {
    user.Coins.SetValue(c.coins);
    EXPECT_EQ(coins->CoinNum->text(), std::to_string(c.coins));
    EXPECT_EQ(coins->CoinNum->rectTransform()->sizeDelta().x, c.width) << c.coins;
  }
  engine::Destroy(&coins->gameObject());
  Frames(1);
  EXPECT_EQ(user.Coins.onChanged.HandlerCount(), listeners) << "a destroyed counter stops following";
  // One more change with the counter gone: a handler left behind would be called on a destroyed
  // object here.
  user.Coins.SetValue(9);
}

TEST_F(WidgetsTest, TheLevelNumbersShowTheLevelAndTheNextEvenAtTheLargest) {
  StartShipped();
  // The last value is the largest int. Its successor 2147483648 does not fit an int, so the
  // expected text is worked out in long long, and the HUD must widen the number too.
  for (const int level : {1, 41, 2147483647}) {
    hud().SetLevel(level);
    Frames(1);
    EXPECT_EQ(TextOf("LevelText"), "LEVEL " + std::to_string(level));
    EXPECT_EQ(TextOf("CurrLevelNum1"), std::to_string(level));
    EXPECT_EQ(TextOf("NextLevelNum2"), std::to_string(static_cast<long long>(level) + 1));
  }
}

TEST_F(WidgetsTest, TheProgressBarFillsWithinItsRange) {
  StartShipped();
  ProgressUI& progress = *hud().Progress;
  progress.ProgressBarRange = {0.1f, 0.9f};
  struct Case {
    float progress, fill;
  };
  // Values beyond the range stop at its nearer end: -1 and 0 fill to 0.1, 1 and 3 fill to 0.9.
  for (const Case c : {Case{0.5f, 0.5f}, Case{-1, 0.1f}, Case{3, 0.9f}, Case{0, 0.1f}, Case{1, 0.9f}}) {
    progress.SetProgresss(c.progress);
    EXPECT_FLOAT_EQ(progress.ProgressBar->fillAmount(), c.fill) << c.progress;
  }
}

TEST_F(WidgetsTest, TheFailureScreenShowsTheShareCompletedRoundedDown) {
  StartShipped({{"LevelNum", 4}});
  // 0.256 is 25.6 percent. Rounding to the nearest would show 26, so the expected 25 proves that
  // the fraction is dropped.
  game().SetProgress(0.256f);
  ui().ShowFailUI(false, false);
  Frames(1);
  EXPECT_EQ(TextOf("CompletedText"), "25% completed");
  EXPECT_EQ(TextOf("CleardText"), "(not shown)");
  EXPECT_EQ(TextOf("CurrLevelNum1"), "4");
  EXPECT_EQ(TextOf("NextLevelNum1"), "5");
  FailScreen::Instance->Progress->RefreshResultUI(true);
  Frames(1);
  EXPECT_EQ(TextOf("CleardText"), "Level 4 cleared!");
  EXPECT_EQ(TextOf("CompletedText"), "(not shown)");
}

TEST_F(WidgetsTest, TheScoreWidgetShowsTheBestScoreOrTheRecordBadge) {
  StartShipped({{"BestScore", 250}});
  ui().ShowFailUI(true, false);  // the score view
  Frames(1);
  EXPECT_EQ(TextOf("ScoreText"), "0");
  EXPECT_EQ(TextOf("BestScoreText"), "Best score: 250");
  EXPECT_EQ(TextOf("NewRecordLabel"), "(not shown)");

  game().IsNewRecord = true;
  // The flag changes after the screen has been shown, so the score widgets have to be refreshed by
  // hand to pick it up.
  for (const auto& score : FailScreen::Instance->ResultScoreUi) score->Refresh();
  Frames(1);
  EXPECT_EQ(TextOf("BestScoreText"), "(not shown)");
  EXPECT_EQ(TextOf("NewRecordLabel"), "NEW RECORD!");
}

}  // namespace
