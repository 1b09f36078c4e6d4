#include <gtest/gtest.h>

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
  engine::RectTransform& skin() { return *hud().SkinButton; }
};

TEST_F(HudTest, TheFirstTwoLevelsHaveNeitherShopNorSkip) {
  struct Case {
    int level;
    bool skin;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{8, true}}) {
    SCOPED_TRACE(c.level);
    StartShipped({{"LevelNum", c.level}});
    Seconds(1);  // past a re-evaluation of the skip button
    EXPECT_EQ(ButtonShown("SkinButton"), c.skin);
    EXPECT_FALSE(ButtonShown("SkipButton")) << "no rewarded video is ever ready without the ads facade";
    runner.reset();
    session.reset();
  }
}

TEST_F(HudTest, TheSkinButtonSlidesOutAndAShowCancelsAHide) {
  StartShipped({{"LevelNum", 4}});
  const engine::Vector2 authored = skin().anchoredPosition();
  ASSERT_GT(authored.x, 0);
  hud().HideSkinButton(false);
  Seconds(0.1);
  EXPECT_TRUE(skin().gameObject().activeSelf());
  EXPECT_GT(skin().anchoredPosition().x, 0);
  EXPECT_LT(skin().anchoredPosition().x, authored.x);
  Seconds(0.15);
  EXPECT_FALSE(skin().gameObject().activeSelf());
  EXPECT_EQ(skin().anchoredPosition().x, 0);

  hud().ShowSkinButton();
  Seconds(0.1);
  hud().HideSkinButton(false);
  hud().ShowSkinButton();  // kills the hide and starts over
  Seconds(0.3);
  EXPECT_TRUE(skin().gameObject().activeSelf());
  EXPECT_EQ(skin().anchoredPosition(), authored);
}

TEST_F(HudTest, TouchingAMarkerHidesTheShopAndTheNextLevelBringsItBack) {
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
  ASSERT_EQ(game().UndoStack().size(), 2u);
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
  Snapshot();
  Click("ResetButton");
  EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"continuePage", "replay", "1"}}}), 1);
  EXPECT_EQ(game().ResetCount, resets + 1);
  EXPECT_TRUE(game().UndoStack().empty());
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_TRUE(hud().ResetAnim->IsInState("Retry"));
  bool logged = false;
  for (const engine::LogEntry& e : engine::Debug::Since(0)) logged |= e.text == "reset game";
  EXPECT_TRUE(logged);
}

TEST_F(HudTest, OnlyAWatchedSkipVideoMovesOnOneLevel) {
  struct Case {
    bool shown, rewarded;
    int levelAfter;
  };
  for (const Case c : {Case{true, true, 5}, Case{true, false, 4}, Case{false, false, 4}}) {
    SCOPED_TRACE(testing::Message() << c.shown << c.rewarded);
    StartShipped({{"LevelNum", 4}});
    Snapshot();
    hud().OnClickSkip();
    hud().OnSkipVideoDone(c.shown, c.rewarded);
    Seconds(1);
    EXPECT_EQ(EventsSent({{"strings", {"skip_get", "click", "4"}}}), c.shown && c.rewarded ? 1 : 0);
    EXPECT_EQ(GGame::Game::User().LevelNum(), c.levelAfter);
    EXPECT_EQ(game().CurrentLevel(), c.levelAfter);
    EXPECT_EQ(game().GameState, GameState::Gaming);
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
  hud().OnScoreChanged();
  EXPECT_TRUE(hud().IsScorePulseLocked());
  EXPECT_EQ(Snapshot()["haptics"]["pattern"], 1) << "one light tick for both calls";
  Seconds(0.06);
  EXPECT_FALSE(hud().IsScorePulseLocked());
  Seconds(0.3);  // past the vibrator's own cool-down
  ui().ShowFailUI();  // hides the HUD
  hud().OnScoreChanged();
  EXPECT_FALSE(hud().IsScorePulseLocked());
  EXPECT_EQ(Snapshot()["haptics"]["pattern"], 0);
}

}  // namespace
