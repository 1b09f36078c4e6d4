/*
 * Starts levels in a headless game, presses or calls the HUD's controls, and checks the result in
 * game state, animators and recorded ads, analytics and haptics. Where a test scripts the ads, it
 * fills startAds before starting the game. Game time moves on through Seconds and Frames, so the
 * waits are chosen to fall before or after a timed step of the HUD. Tests that loop over cases
 * drop runner and session at the end of each pass, which gives the next case a game of its own.
 */
#include <gtest/gtest.h>

#include "ads/ads.h"
#include "framework/game.h"
#include "framework/user.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "screens/screens_test.h"

namespace {

using engine::Json;

class HudTest : public gametest::ScreensTest {
 protected:
  // Looks the button up anew at each call, so it needs a started game but holds no reference to an
  // earlier one.
  engine::RectTransform& skin() { return *hud().SkinButton; }
};

TEST_F(HudTest, TheFirstTwoLevelsHaveNeitherShopNorSkip) {
  struct Case {
    int level;
    bool shown;  // both buttons, a skip video being ready
  };
  // Levels 2 and 3 sit on either side of the limit; 1 and 8 show that it is a threshold and not a
  // special case of one level.
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{8, true}}) {
    SCOPED_TRACE(c.level);
    StartShipped({{"LevelNum", c.level}});
    Seconds(2.5);  // the skip button is first re-evaluated 2 s into the game
    EXPECT_EQ(ButtonShown("SkinButton"), c.shown);
    EXPECT_EQ(ButtonShown("SkipButton"), c.shown);
    runner.reset();
    session.reset();
  }
}

TEST_F(HudTest, TheSkipButtonWaitsForItsVideo) {
  struct Case {
    const char* skipVideo;
    bool shownEarly, shownLater;  // 2.5 s and 4 s into the game
  };
  // An empty script leaves the video ready from the start, a load of 3 s falls between the two
  // checks, and a video that is never ready keeps the button away at both.
  for (const Case c : {Case{"{}", true, true}, Case{R"({"loadSeconds": 3})", false, true},
                       Case{R"({"ready": false})", false, false}}) {
    SCOPED_TRACE(c.skipVideo);
    // For the second case this builds {"rewarded": {"SkipReward": {"loadSeconds": 3}}}.
    startAds = std::string(R"({"rewarded": {"SkipReward": )") + c.skipVideo + "}}";
    StartShipped({{"LevelNum", 3}});
    Seconds(2.5);
    EXPECT_EQ(ButtonShown("SkipButton"), c.shownEarly);
    Seconds(1.5);
    EXPECT_EQ(ButtonShown("SkipButton"), c.shownLater);
    runner.reset();
    session.reset();
  }
}

TEST_F(HudTest, TheSkinButtonSlidesOutAndAShowCancelsAHide) {
  StartShipped({{"LevelNum", 4}});
  // Read before anything moves, because it is both the upper bound during the slide and the place
  // the button must return to.
  const engine::Vector2 authored = skin().anchoredPosition();
  ASSERT_GT(authored.x, 0);
  hud().HideSkinButton(false);
  // 0.1 s lands inside the slide, so x is strictly between 0 and the authored value; 0.15 s later
  // the slide is over and the object is switched off.
  Seconds(0.1);
  EXPECT_TRUE(skin().gameObject().activeSelf());
  EXPECT_GT(skin().anchoredPosition().x, 0);
  EXPECT_LT(skin().anchoredPosition().x, authored.x);
  Seconds(0.15);
  EXPECT_FALSE(skin().gameObject().activeSelf());
  EXPECT_EQ(skin().anchoredPosition().x, 0);

  hud().ShowSkinButton();
  Seconds(0.1);
  // Hide and show follow each other in one frame. Had the hide survived, the button would be
  // inactive at x = 0 after the 0.3 s, as that is longer than a whole hide takes.
  hud().HideSkinButton(false);
  hud().ShowSkinButton();  // kills the hide and starts over
  Seconds(0.3);
  EXPECT_TRUE(skin().gameObject().activeSelf());
  EXPECT_EQ(skin().anchoredPosition(), authored);
}

TEST_F(HudTest, TouchingAMarkerHidesTheShopAndTheNextLevelBringsItBack) {
  // Level 4 is past the two levels without a shop, so there is a button to hide.
  StartLevel("one_car", {{"LevelNum", 4}});
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  ASSERT_TRUE(game().IsPressed());
  Seconds(0.3);
  EXPECT_FALSE(skin().gameObject().activeSelf());
  EXPECT_FALSE(hud().TextGuide->activeSelf());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  game().NextLevel();
  Seconds(0.3);
  EXPECT_TRUE(skin().gameObject().activeSelf());
}

TEST_F(HudTest, TheUndoButtonPulsesAfterACrashAndCalmsDownWhenPressed) {
  StartLevel("one_car");
  DragFrom("red", {{0, 0}});  // stops short of the bay
  Seconds(1.5);
  // One drag leaves two entries on the undo stack, so the single press of undo below must leave
  // one.
  ASSERT_EQ(game().UndoStack().size(), 2u);
  // Called directly, since the drag causes no crash here; despite its name the method drives the
  // undo button's animator.
  hud().PlayRedoBtnAnim();
  Frames(2);
  EXPECT_TRUE(hud().UndoAnim->IsInState("Crash"));
  Click("UndoButton");
  Frames(1);
  EXPECT_EQ(game().UndoStack().size(), 1u);
  EXPECT_TRUE(hud().UndoAnim->IsInState("Restore"));
}

TEST_F(HudTest, ResetRestartsTheLevelAndCountsIt) {
  StartLevel("one_car");
  DragFrom("red", {{0, 0}});
  ASSERT_FALSE(game().UndoStack().empty());
  const int resets = game().ResetCount;
  // Marks off what the start and the drag reported, so that only events of the reset are counted.
  Snapshot();
  Click("ResetButton");
  EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"continuePage", "replay", "1"}}}), 1);
  EXPECT_EQ(game().ResetCount, resets + 1);
  EXPECT_TRUE(game().UndoStack().empty());
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_TRUE(hud().ResetAnim->IsInState("Retry"));
  bool logged = false;
  // Since(0) goes through the log from its beginning, and |= keeps a match found at any entry.
  for (const engine::LogEntry& e : engine::Debug::Since(0)) logged |= e.text == "reset game";
  EXPECT_TRUE(logged);
}

TEST_F(HudTest, OnlyAWatchedSkipVideoMovesOnOneLevel) {
  struct Case {
    const char* outcome;
    bool skips;
    const char* callback;
  };
  // The three outcomes differ in the report's two flags: only a rewarded video has the second one
  // true, and a failed one has neither.
  for (const Case c : {Case{"rewarded", true, R"([true, true, "Mediation"])"},
                       Case{"closedEarly", false, R"([true, false, "Mediation"])"},
                       Case{"failed", false, R"([false, false, "None"])"}}) {
    SCOPED_TRACE(c.outcome);
    // Here the settings stand directly under "rewarded", without a placement name.
    startAds = std::string(R"({"rewarded": {"showSeconds": 1, "outcome": ")") + c.outcome + "\"}}";
    StartShipped({{"LevelNum", 4}});
    Seconds(3.5);  // past the banner's request
    Snapshot();
    const size_t before = snapshots.size();
    Click("SkipButton");
    EXPECT_FALSE(ButtonShown("SkipButton")) << "hidden at the press";
    // Half a second is inside the 1 s video; the further second below carries the game past its
    // end.
    Seconds(0.5);
    EXPECT_EQ(game().CurrentLevel(), 4) << "nothing happens while the video plays";
    Seconds(1);
    const Json after = Snapshot();
    Json calls = Json::array();
    // Gathers the ad calls of all snapshots taken since the one before the press, so the expected
    // list is exactly one show request followed by one report.
    for (size_t i = before; i < snapshots.size(); ++i)
      for (const Json& call : snapshots[i]["ads"]["calls"]) calls.push_back(call);
    EXPECT_EQ(calls, Json::parse(std::string(R"(["ShowRewardedVideo:SkipReward", )") + c.callback + "]"));
    EXPECT_EQ(after["ads"]["tasks"], 0);
    const int levelAfter = c.skips ? 5 : 4;
    EXPECT_EQ(GGame::Game::User().LevelNum(), levelAfter);
    EXPECT_EQ(game().CurrentLevel(), levelAfter);
    EXPECT_EQ(game().GameState, GameState::Gaming);
    // The level recorded is the one the video was watched on, 4, and not level 5 that the skip
    // leads to.
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, c.skips ? 4 : 0) << "only a skip that paid counts";
    int skipEvents = 0;
    // An event without "strings" yields a null value, which compares unequal instead of throwing;
    // each match adds 1.
    for (const Json& e : after["analytics"]) skipEvents += e.value("strings", Json()) == Json{"skip_get", "click", "4"};
    EXPECT_EQ(skipEvents, c.skips ? 1 : 0);
    if (!c.skips) {
      Seconds(1);  // more than 2 s after the press and past a re-evaluation
      EXPECT_TRUE(ButtonShown("SkipButton")) << "the button comes back for another try";
    }
    runner.reset();
    session.reset();
  }
}

TEST_F(HudTest, TheShopButtonOpensTheShopAndSaysSo) {
  StartShipped({{"LevelNum", 4}});
  Snapshot();
  Click("SkinButton");
  EXPECT_FALSE(game().MainRoot->gameObject().activeSelf()) << "the shop scene took the lot's place";
  EXPECT_EQ(EventsSent({{"kind", "design"}, {"id", "homepage:shop"}}), 1);
}

TEST_F(HudTest, APressedSkipButtonHidesAtOnce) {
  StartShipped({{"LevelNum", 4}});
  // Switched on by hand, so the test does not have to wait for the re-evaluation 2 s into the
  // game.
  hud().SkipButton->SetActive(true);
  Click("SkipButton");
  EXPECT_FALSE(ButtonShown("SkipButton"));
}

TEST_F(HudTest, TheScorePulseTicksOnceAndIgnoresCallsForAMomentAndAHiddenHud) {
  StartShipped();
  Snapshot();  // what came before
  hud().OnScoreChanged();
  EXPECT_TRUE(hud().IsScorePulseLocked());
  Frames(2);
  // This call falls inside the lock set by the first one, so it must add no second tick.
  hud().OnScoreChanged();
  EXPECT_TRUE(hud().IsScorePulseLocked());
  EXPECT_EQ(Snapshot()["haptics"]["pattern"], 1) << "one light tick for both calls";
  // The lock has to be gone before the hidden HUD is tried, otherwise the missing tick at the end
  // could be the lock's doing.
  Seconds(0.06);
  EXPECT_FALSE(hud().IsScorePulseLocked());
  Seconds(0.3);  // past the vibrator's own cool-down
  ui().ShowFailUI();  // hides the HUD
  hud().OnScoreChanged();
  EXPECT_FALSE(hud().IsScorePulseLocked());
  EXPECT_EQ(Snapshot()["haptics"]["pattern"], 0);
}

}  // namespace
