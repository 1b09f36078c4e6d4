/*
 * Drives the game to a passed or failed level and checks the screens that follow, with their
 * timing. On success the level's points fill a gauge to 100, and the outcome decides between the
 * next button and the parking reward. On failure the restart button comes at once, or a
 * five-second countdown offers a revive video first. The pause overlay is checked last. Stored
 * values are given to StartShipped and scripted ads set before the start, while the waits add up,
 * so each check depends on the ones before it.
 */
#include <gtest/gtest.h>

#include "ads/ads.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/level_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "screens/fail_screen.h"
#include "screens/paused_screen.h"
#include "screens/screens_test.h"
#include "screens/succ_screen.h"

namespace {

using engine::Json;

class ResultScreensTest : public gametest::ScreensTest {
 protected:
  bool MainRootShown() { return game().MainRoot->gameObject().activeSelf(); }
  int Points() { return GGame::Game::User().Points.Value(); }
};

// Level 1 gives 20 parking points.
TEST_F(ResultScreensTest, AFullGaugeOpensTheParkingRewardInsteadOfTheNextButton) {
  // 95 + 20 passes 100, so the gauge fills. The stored value then becomes 0 and not the 15 left
  // over.
  StartShipped({{"Points", 95}});
  PassLevel();
  ASSERT_TRUE(SuccScreen::Instance);
  EXPECT_EQ(Points(), 0) << "the stored points start again at once";
  EXPECT_EQ(TextOf("LevelText"), "Level 1 Passed!");
  EXPECT_FALSE(ButtonShown("BtnNextLevel"));
  // The gauge has finished by now; at one tick per 0.1 s, 0.55 s allows no more than five.
  Seconds(0.55);
  EXPECT_EQ(TextOf("PrkingRewardProgress"), "100");
  const int ticks = SoundCount("point_gauge");
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, 5) << "at most one tick per 0.1 s";
  EXPECT_EQ(SoundCount("point_gauge_complete"), 1);
  EXPECT_TRUE(SuccScreen::Instance->LightAnim->gameObject().activeSelf());
  EXPECT_TRUE(MainRootShown());
  // 0.9 s after the pass in all, the reward has opened by itself without a press.
  Seconds(0.35);
  EXPECT_FALSE(MainRootShown()) << "the parking-lot reward took the lot's place";
}

TEST_F(ResultScreensTest, AGaugeShortOfFullWaitsForTheNextButton) {
  StartShipped({{"Points", 40}});
  // 40 + 20 = 60: the gauge runs from 40 to 60, is still on its way at 0.25 s and done at 0.6 s.
  PassLevel();
  ASSERT_TRUE(SuccScreen::Instance);
  EXPECT_EQ(Points(), 60);
  EXPECT_TRUE(ButtonShown("BtnNextLevel"));
  Seconds(0.25);
  const int midway = std::stoi(TextOf("PrkingRewardProgress"));
  EXPECT_GT(midway, 40);
  EXPECT_LT(midway, 60);
  Seconds(0.35);
  EXPECT_EQ(TextOf("PrkingRewardProgress"), "60");
  // The bar's fill is the share of 100 points, so 60 gives 0.6.
  EXPECT_FLOAT_EQ(SuccScreen::Instance->PrkingRewardProgressBar->fillAmount(), 0.6f);
  EXPECT_EQ(SoundCount("point_gauge_complete"), 0);
  // Well past the 0.9 s in which a full gauge opens its reward, so the lot still showing means
  // none is coming.
  Seconds(1);
  EXPECT_TRUE(MainRootShown());
  EXPECT_EQ(game().GameState, GameState::Result);
  Click("BtnNextLevel");
  EXPECT_EQ(game().GameState, GameState::Gaming);
  Seconds(1);
  EXPECT_EQ(game().CurrentLevel(), 2);
  EXPECT_EQ(Ui()["popups"], Json::array());
}

TEST_F(ResultScreensTest, NoGaugeWithoutPointsOrOnceEveryParkingLookIsOwned) {
  struct Case {
    const char* what;
    int levelPoints, parking;
  };
  // Each case has one reason to drop the gauge: a level worth nothing, or parking look 4 already
  // reached. In the second, the 20 points are not added either, so 40 stays 40.
  for (const Case c : {Case{"no points", 0, 0}, Case{"every look", 20, 4}}) {
    SCOPED_TRACE(c.what);
    StartShipped({{"Points", 40}, {"CurrentParking", c.parking}});
    // Index 0 is level 1, which StartShipped opens when no level is given. It has to be changed
    // before PassLevel for the success screen to see it.
    GGame::Game::LevelManager().StageList[0].Point = c.levelPoints;
    PassLevel();
    ASSERT_TRUE(SuccScreen::Instance);
    EXPECT_FALSE(SuccScreen::Instance->Parking->activeSelf());
    EXPECT_EQ(Points(), 40);
    EXPECT_TRUE(ButtonShown("BtnNextLevel"));
    runner.reset();
    session.reset();
  }
}

TEST_F(ResultScreensTest, TheSuccessScreenShowsTheBestRecordOrTheBadge) {
  StartShipped({{"BestScore", 80}});
  PassLevel();
  EXPECT_EQ(TextOf("BestScoreText"), "Best Recod: 80");
  EXPECT_EQ(TextOf("NewRecordLabel"), "(not shown)");
  // The flag is set by hand with the screen already open, so RefreshScore has to be called for the
  // badge to replace the text.
  game().IsNewRecord = true;
  SuccScreen::Instance->RefreshScore();
  Frames(1);
  EXPECT_EQ(TextOf("BestScoreText"), "(not shown)");
  EXPECT_EQ(TextOf("NewRecordLabel"), "NEW RECORD!");
}

class FailScreenTest : public ResultScreensTest {
 protected:
  // The failure screen as the controller shows it when a revive video is ready.
  void FailWithReviveOffer() {
    game().GameFail(false);
    // The screen opens only after the failure's shake and flash, so it is waited for and then
    // shown again with the offer.
    Seconds(1);
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(FailScreen::Instance);
    ui().ShowFailUI(false, true);
  }
  // Valid only while a failure screen exists.
  FailScreen& fail() { return *FailScreen::Instance; }
};

TEST_F(FailScreenTest, WithoutAVideoTheRestartButtonIsOffered) {
  StartShipped();
  game().GameFail(false);
  Seconds(1);
  const Json ui = Ui();
  EXPECT_EQ(ui["popups"], Json::array({"FailScreen"}));
  EXPECT_TRUE(ui["buttons"].contains("BtnRestart"));
  EXPECT_FALSE(ui["buttons"].contains("BtnRevive"));
  EXPECT_EQ(ui["texts"]["NoArriveUILabel"], "LEVEL FAILED");
  EXPECT_FALSE(ui["texts"].contains("CountdownText"));
}

TEST_F(FailScreenTest, AnArrivedCarShowsTheScoreViewAndNoOffer) {
  StartShipped();
  // The first argument says that a car arrived, the second whether a revive is offered.
  ui().ShowFailUI(true, false);
  Frames(1);
  EXPECT_TRUE(fail().ArriveUI->activeSelf());
  EXPECT_FALSE(fail().NoArriveUI->activeSelf());
  EXPECT_TRUE(fail().NodeScore->activeSelf());
  EXPECT_FALSE(fail().NodeProgress->activeSelf());
  EXPECT_TRUE(fail().BtnRestart->activeSelf());
}

TEST_F(FailScreenTest, TheCountdownOffersTheDeclineAfterTwoSecondsAndTheRestartAfterFive) {
  StartShipped();
  FailWithReviveOffer();
  EXPECT_TRUE(ButtonShown("BtnRevive"));
  EXPECT_FALSE(ButtonShown("BtnRestart"));
  EXPECT_FALSE(ButtonShown("BtnNoThanks"));
  EXPECT_EQ(TextOf("CountdownText"), "5");
  struct Step {
    double at;
    const char* label;
    bool noThanks;
  };
  double now = 0;
  // The label is the remaining time rounded up: at 1.1 s, 3.9 s remain and it reads 4; at 4.9 s,
  // 0.1 s remain and it reads 1. The steps stay clear of whole seconds, where a single frame could
  // change the label.
  for (const Step s : {Step{0.9, "5", false}, Step{1.1, "4", false}, Step{1.9, "4", false}, Step{2.1, "3", true},
                       Step{4.9, "1", true}}) {
    // The times count from the start of the countdown, so only the difference is run: from 0.9 to
    // 1.1 is 0.2 s.
    Seconds(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(TextOf("CountdownText"), s.label);
    EXPECT_EQ(ButtonShown("BtnNoThanks"), s.noThanks);
    // At 2.1 s the ring should be at 2.9 / 5 = 0.58. The tolerance of 0.02 equals 0.1 s of
    // countdown.
    EXPECT_NEAR(fail().CountdownProgress->fillAmount(), (5 - s.at) / 5, 0.02);
  }
  // 5.1 s in all, just past the end.
  Seconds(0.2);
  EXPECT_FALSE(ButtonShown("BtnRevive"));
  EXPECT_FALSE(ButtonShown("BtnNoThanks"));
  EXPECT_EQ(TextOf("CountdownText"), "(not shown)");
  EXPECT_TRUE(ButtonShown("BtnRestart"));
  Seconds(3);
  EXPECT_EQ(game().GameState, GameState::Result) << "nothing restarts by itself";
}

TEST_F(FailScreenTest, TheReviveVideoOutcomeDecidesWhatFollows) {
  struct Case {
    const char* outcome;
    bool rewarded;
    GameState state;
    bool networkMessage;
  };
  // Only a failed video keeps the result state and shows the network message; a video closed early
  // still returns to play, but without the reward.
  for (const Case c : {Case{"rewarded", true, GameState::Gaming, false},
                       Case{"closedEarly", false, GameState::Gaming, false},
                       Case{"failed", false, GameState::Result, true}}) {
    SCOPED_TRACE(c.outcome);
    startAds = std::string(R"({"rewarded": {"ReviveReward": {"outcome": ")") + c.outcome + "\"}}}";
    StartLevel("one_car");
    // Puts entries on the undo stack, which is how a revived lot is told from a restarted one
    // below.
    DragFrom("red", {{0, 0}});
    Seconds(1);
    game().GameFail(false);
    Seconds(1);
    ASSERT_TRUE(ButtonShown("BtnRevive")) << "the controller offers the revive once its video is ready";
    Snapshot();
    Click("BtnRevive");
    EXPECT_EQ(EventsSent({{"strings", {"Continue_get", "video", "1"}}}), 1);
    Frames(4);  // the video's report, one frame after the ad layer's
    ASSERT_EQ(Snapshot()["ads"]["tasks"], 0);
    EXPECT_EQ(game().GameState, GameState::Result) << "the outcome waits 0.1 s";
    Seconds(0.15);
    EXPECT_EQ(game().GameState, c.state);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 1) << "whatever the outcome";
    const Json revived = Snapshot()["analytics"];
    // Searches the events as compact text, so it does not matter which event or field holds the
    // two marks; both must be present.
    const bool rewardedEvents = revived.dump().find("life_video") != std::string::npos &&
                                revived.dump().find("\"currency\":\"life\"") != std::string::npos;
    EXPECT_EQ(rewardedEvents, c.rewarded);
    if (c.state == GameState::Gaming) {
      Frames(1);
      EXPECT_EQ(Ui()["popups"], Json::array());
      // A revive goes on with the lot as it is; a video closed early restarts it.
      EXPECT_EQ(game().UndoStack().empty(), !c.rewarded);
    } else {
      EXPECT_EQ(ButtonShown("BtnRevive"), true) << "the offer stays";
      EXPECT_EQ(fail().NetworkFail->activeSelf(), c.networkMessage);
    }
    runner.reset();
    session.reset();
  }
}

TEST_F(FailScreenTest, DecliningStopsTheCountdownAndRestarts) {
  StartShipped();
  FailWithReviveOffer();
  // Past the 2 s after which the decline appears, yet before the countdown's end at 5 s.
  Seconds(2.2);
  ASSERT_TRUE(fail().IsCountingDown());
  Snapshot();
  Click("BtnNoThanks");
  EXPECT_EQ(EventsSent({{"strings", {"Continue_get", "no", "1"}}}), 1);
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_EQ(game().Score(), 0);
  Frames(1);
  EXPECT_EQ(Ui()["popups"], Json::array());
}

TEST_F(ResultScreensTest, ThePauseOverlayStopsGameTimeUntilItIsTapped) {
  StartShipped();
  ui().ShowPausedScreen();
  Frames(2);
  // Read after two frames, once the pause has taken hold; from then on the time must stay exactly
  // equal, hence no tolerance.
  const double frozen = engine::Time::timeAsDouble();
  Frames(30);
  EXPECT_EQ(engine::Time::timeAsDouble(), frozen);
  EXPECT_EQ(Ui()["timeScale"], 0.0);
  runner->Pointer(headless::PointerKind::Down, {300, 300});
  runner->Pointer(headless::PointerKind::Up, {300, 300});
  Frames(1);
  EXPECT_EQ(Ui()["popups"], Json::array());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(game().IsPressed()) << "the tap did not reach the lot";
}

}  // namespace
