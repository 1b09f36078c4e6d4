/*
 * Plays the game from touch to result screen and on to the next step, with drags, clicks and keys
 * sent through the headless runner. Steps takes a JSON script of actions, and its snapshots, like
 * Ui, show which popups, screens, texts and buttons are up. Two further groups check that keys act
 * only through buttons the player can reach, and that the HUD keeps its layout when the window
 * changes shape.
 */
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "platform/animation/animator.h"
#include "platform/camera/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "screens/fail_screen.h"
#include "screens/screens_test.h"

namespace {

using engine::Json;

class PlayThroughTest : public gametest::ScreensTest {};

TEST_F(PlayThroughTest, LevelOneFromTheFirstTouchToTheNextLevelButton) {
  StartShipped();
  EXPECT_EQ(TextOf("LevelText"), "LEVEL 1");
  // One drag of three points takes the car to its bay; the 3 s cover the drive and the opening of
  // the success screen.
  Steps(R"([{"drag": [[0, -3.5], [0, 1], [0, 6]]}, {"runSeconds": 3}, {"snapshot": "parked"}])");
  ASSERT_EQ(game().GameState, GameState::Result) << "the car did not park";
  EXPECT_EQ(snapshots.back()["ui"]["popups"], Json::array({"SuccScreen"}));
  EXPECT_EQ(TextOf("LevelText"), "Level 1 Passed!") << "the success screen's title is on top of the HUD's";
  // The stored level already goes up when the level is passed, before the button is pressed, so a
  // press must not raise it again to 3.
  EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
  Steps(R"([{"click": "BtnNextLevel"}, {"runSeconds": 1}, {"snapshot": "next"}])");
  const Json ui = snapshots.back()["ui"];
  EXPECT_EQ(ui["popups"], Json::array());
  EXPECT_EQ(ui["screens"], Json::array({"GameScreen", "TouchPad"}));
  EXPECT_EQ(ui["texts"]["LevelText"], "LEVEL 2");
  EXPECT_EQ(game().CurrentLevel(), 2);
  EXPECT_TRUE(game().IsStageReady());
}

TEST_F(PlayThroughTest, TheNextLevelButtonIsNotThereDuringTheCelebration) {
  StartShipped();
  Steps(R"([{"drag": [[0, -3.5], [0, 1], [0, 6]]}])");
  // Stops as soon as the result state is reached, which puts the next click inside the
  // celebration.
  ASSERT_TRUE(RunUntilState(GameState::Result));
  std::string error;
  // The runner is called directly because a refused click is the expected outcome here.
  EXPECT_FALSE(runner->Click("BtnNextLevel", error));
  Seconds(1.1);
  Click("BtnNextLevel");
  Seconds(1);
  EXPECT_EQ(game().CurrentLevel(), 2);
  EXPECT_EQ(GGame::Game::User().LevelNum(), 2) << "no level was skipped";
}

TEST_F(PlayThroughTest, AFailureWithoutAReviveVideoGoesToTheRestartButton) {
  StartLevel("one_car");
  DragFrom("red", {{0, 0}});
  // The failure is triggered by hand; the drag before it only leaves something on the undo stack
  // for the restart to clear.
  game().GameFail(false);
  Seconds(0.2);
  EXPECT_EQ(Ui()["popups"], Json::array()) << "the camera shake and flash come first";
  Seconds(0.8);
  const Json ui = Ui();
  EXPECT_EQ(ui["popups"], Json::array({"FailScreen"}));
  EXPECT_EQ(ui["screens"], Json::array()) << "the HUD and the touch pad are gone";
  EXPECT_FALSE(ui["buttons"].contains("BtnRevive"));
  Click("BtnRestart");
  Frames(1);
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_EQ(game().Score(), 0);
  EXPECT_TRUE(game().UndoStack().empty()) << "the level started over";
  EXPECT_EQ(Ui()["popups"], Json::array());
}

TEST_F(PlayThroughTest, APressOnAButtonStaysOnTheButton) {
  StartLevel("one_car");
  const engine::Rect button = static_cast<engine::RectTransform&>(hud().UndoAnim->transform()).screenRect();
  // The rectangle's x and y are a corner, so half the size is added to reach the middle.
  const engine::Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};
  runner->Pointer(headless::PointerKind::Down, centre);
  engine::GameObject* pressed = engine::EventSystem::Current().pressedObject(0);
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->name(), "UndoButton");
  // The pointer is dragged onto a car's marker while still held. The button caught the press, so
  // the lot must not begin a route from it.
  runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf(MarkerOf("red")));
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  EXPECT_FALSE(game().IsPressed());
  EXPECT_TRUE(game().UndoStack().empty()) << "no route was drawn";
}

}  // namespace

namespace {

class GameKeysTest : public gametest::ScreensTest {};

// The keys press the buttons on screen, so they do nothing while a button is hidden or covered.
TEST_F(GameKeysTest, KeysPressOnlyTheButtonsThePlayerSees) {
  StartLevel("one_car");
  Steps(R"([{"key": "Enter"}])");
  EXPECT_EQ(game().CurrentLevel(), 1) << "no next-level button in play";
  DragFrom("red", {{0, 0}});
  ASSERT_EQ(game().UndoStack().size(), 2u);
  // Escape opens the pause overlay first; the undo and reset keys that follow must then leave both
  // stack entries in place.
  Steps(R"([{"key": "Escape"}, {"run": 1}, {"key": "Ctrl+Z"}, {"key": "R"}])");
  EXPECT_EQ(Ui()["popups"], Json::array({"PausedScreen"}));
  EXPECT_EQ(game().UndoStack().size(), 2u) << "the overlay covers the undo and reset buttons";
  // The second Escape closes the overlay, and now the same undo key works: the stack goes from 2
  // to 1. The final count of one reset also shows that the R pressed under the overlay did
  // nothing.
  Steps(R"([{"key": "Escape"}, {"key": "Ctrl+Z"}])");
  EXPECT_EQ(Ui()["timeScale"], 1.0);
  EXPECT_EQ(game().UndoStack().size(), 1u);
  Steps(R"([{"key": "R"}])");
  EXPECT_TRUE(game().UndoStack().empty());
  EXPECT_EQ(game().ResetCount, 1);
}

}  // namespace

namespace {

class ResizedWindowTest : public gametest::ScreensTest {
 protected:
  // The screen size is shared by the whole process, so later tests would otherwise inherit the
  // last size tried.
  ~ResizedWindowTest() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
  static engine::Rect RectOf(const engine::Component& c) {
    // The cast is unchecked: the component must sit on a UI object, whose transform is a
    // RectTransform.
    return static_cast<engine::RectTransform&>(c.transform()).screenRect();
  }
  static engine::Vector2 AnchoredOf(const engine::Component& c) {
    return static_cast<engine::RectTransform&>(c.transform()).anchoredPosition();
  }
};

// Each widget keeps to its edge or centre when the window changes shape, and stays pressable.
TEST_F(ResizedWindowTest, WidgetsFollowTheirAnchors) {
  StartLevel("one_car");
  // Two portrait shapes, one wide and one narrow, and a landscape one.
  for (const engine::Vector2 size : {engine::Vector2{1440, 1920}, engine::Vector2{720, 1600}, engine::Vector2{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    // The new size reaches the layout during a frame, so nothing is measured before one has run.
    Frames(1);
    // Anchored positions are in canvas units and screen rectangles in pixels; this factor converts
    // the first into the second.
    const float scale = ui().GetComponent<engine::Canvas>()->scaleFactor();
    const engine::Rect undo = RectOf(*hud().UndoAnim), reset = RectOf(*hud().ResetAnim), level = RectOf(*hud().LevelText);
    // Undo keeps its corner's margins, reset its own corner's, the label its distance from the top.
    const engine::Vector2 undoAt = AnchoredOf(*hud().UndoAnim), resetAt = AnchoredOf(*hud().ResetAnim);
    EXPECT_NEAR(undo.x, undoAt.x * scale, 0.5);
    EXPECT_NEAR(undo.y, undoAt.y * scale, 0.5);
    // Reset is measured from the right edge. For instance, at scale 2 an anchored x of -30 in a
    // 1440 wide window puts its right side at 1380.
    EXPECT_NEAR(reset.xMax(), size.x + resetAt.x * scale, 0.5);
    EXPECT_NEAR(reset.y, resetAt.y * scale, 0.5);
    EXPECT_NEAR(level.x + level.width / 2, size.x / 2, 0.5);
    EXPECT_NEAR(level.yMax(), size.y + AnchoredOf(*hud().LevelText).y * scale, 0.5);
    // Pressing it at each size proves the button is hit where it is now drawn; three sizes give
    // the three resets counted after the loop.
    Click("ResetButton");
  }
  EXPECT_EQ(game().ResetCount, 3);
}

}  // namespace
