/*
 * Runs the shipped game through start, pause, result and restart and checks which screens, popups
 * and texts are on show after a step, and whether time runs. A test starts a level with
 * StartShipped, acts through the controller or the UI manager, lets frames pass and then reads the
 * `ui` snapshot. That snapshot is a copy made at the call, so it has to be taken again once time
 * has moved. The last test varies the device model instead, which must be set before the game
 * starts.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "screens/fail_screen.h"
#include "screens/paused_screen.h"
#include "screens/screens_test.h"

namespace {

using engine::Json;

class ScreenFlowTest : public gametest::ScreensTest {};

TEST_F(ScreenFlowTest, PlayShowsTheHudAndTheTouchPadWithTheLevel) {
  StartShipped({{"LevelNum", 6}});
  const Json ui = Ui();
  EXPECT_EQ(ui["screens"], Json::array({"GameScreen", "TouchPad"}));
  EXPECT_EQ(ui["popups"], Json::array());
  EXPECT_EQ(ui["texts"]["LevelText"], "LEVEL 6");
  EXPECT_EQ(ui["texts"]["CurrLevelNum1"], "6");
  EXPECT_EQ(ui["texts"]["NextLevelNum2"], "7");
  EXPECT_EQ(ui["timeScale"], 1.0);
}

TEST_F(ScreenFlowTest, TheResultStateTakesTheTouchPadAndTheUndoButtonThenTheSuccessScreenComes) {
  StartShipped();
  game().GameSuccess();
  Frames(1);
  Json ui = Ui();
  EXPECT_EQ(ui["screens"], Json::array({"GameScreen"})) << "the HUD stays, no route can be drawn";
  EXPECT_FALSE(ui["buttons"].contains("UndoButton"));
  // The animator is read because the snapshot tells just that the button is gone. A normalizedTime
  // of 1 or more after a single frame means Restore stands at its end and is not starting to play.
  const engine::AnimatorStateInfo undo = hud().UndoAnim->GetCurrentStateInfo(0);
  EXPECT_TRUE(undo.IsName("Restore"));
  EXPECT_GE(undo.normalizedTime, 1.0f);
  EXPECT_EQ(ui["popups"], Json::array()) << "the celebration comes first";
  Seconds(1.05);
  ui = Ui();
  EXPECT_EQ(ui["popups"], Json::array({"SuccScreen"}));
  EXPECT_EQ(ui["screens"], Json::array({"GameScreen"}));
}

TEST_F(ScreenFlowTest, ARepeatedFailureCallMakesOneScreenAndHidesTheHudAgain) {
  StartShipped();
  ui().ShowFailUI(false, false);
  // Switching the HUD on by hand lets the second call show both of its effects: it adds no second
  // FailScreen, yet it still hides the HUD.
  ui().GameScreen->gameObject().SetActive(true);
  ui().ShowFailUI(false, false);
  Frames(1);
  const Json state = Ui();
  EXPECT_EQ(state["popups"], Json::array({"FailScreen"}));
  EXPECT_EQ(state["screens"], Json::array({"TouchPad"}));
}

TEST_F(ScreenFlowTest, GuideOverlaysAreNotKeptToOne) {
  StartShipped();
  engine::GameObject* guide = engine::CreateUiObject("GuideOverlay");
  guide->SetActive(false);
  ui().GuideScreenTemplate = guide;
  ui().ShowGuideScreen();
  ui().ShowGuideScreen();
  Frames(1);
  // Two calls give two clones, unlike the pause overlay, which stays single when asked for twice.
  EXPECT_EQ(Ui()["popups"], Json::array({"GuideOverlay(Clone)", "GuideOverlay(Clone)"}));
  EXPECT_EQ(ui().Popup->childCount(), 2);
}

TEST_F(ScreenFlowTest, TheResultStateClosesThePauseOverlayAndTimeRunsAgain) {
  StartShipped();
  ui().ShowPausedScreen();
  ui().ShowPausedScreen();
  Frames(1);
  EXPECT_EQ(Ui()["popups"], Json::array({"PausedScreen"}));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  game().GameSuccess();
  Frames(1);
  const Json ui = Ui();
  EXPECT_EQ(ui["popups"], Json::array());
  EXPECT_EQ(ui["timeScale"], 1.0);
  EXPECT_FALSE(PausedScreen::Instance);
}

TEST_F(ScreenFlowTest, PlayAgainDestroysTheResultScreens) {
  StartShipped();
  game().GameFail(false);
  Seconds(1);
  // Without this check the EXPECT_FALSE after the restart would also hold if no failure screen had
  // come up at all.
  ASSERT_TRUE(FailScreen::Instance);
  game().Restart();
  Frames(1);
  EXPECT_FALSE(FailScreen::Instance);
  EXPECT_EQ(Ui()["screens"], Json::array({"GameScreen", "TouchPad"}));
}

TEST_F(ScreenFlowTest, ASecondManagerGivesUpAndTheFirstStaysRegistered) {
  StartShipped();
  UIManager* first = UIManager::Instance.Get();
  engine::GameObject* other = engine::GameObject::Create("OtherUI");
  // The reference is taken while the object lives. It can be tested after the destruction, when
  // the raw pointer may no longer be used.
  const engine::Ref<engine::GameObject> otherRef(other);
  other->AddComponent<UIManager>();
  Frames(1);
  EXPECT_EQ(UIManager::Instance.Get(), first);
  EXPECT_EQ(ScreenFlow::Current(), static_cast<ScreenFlow*>(first));
  EXPECT_FALSE(otherRef) << "it destroyed its own object";
}

}  // namespace

namespace {

class NotchTest : public gametest::ScreensTest {
 protected:
  // The device model outlives a test, so the destructor puts back the value that model_ read at
  // construction, also when the test fails halfway.
  ~NotchTest() override { engine::SystemInfo::SetDeviceModel(model_); }
  std::string model_ = engine::SystemInfo::deviceModel();
};

TEST_F(NotchTest, OnANotchedPhoneTheHudsTopBarStartsBelowTheNotch) {
  for (const auto& [model, top] : {std::pair<const char*, float>{"iPhone11,6", -44}, {"Pixel 7", 0}}) {
    SCOPED_TRACE(model);
    engine::SystemInfo::SetDeviceModel(model);
    StartShipped();
    const auto& bar = static_cast<const engine::RectTransform&>(*hud().LevelText->transform().parent());
    EXPECT_EQ(bar.gameObject().name(), "TopBar");
    EXPECT_EQ(bar.offsetMax().y, top);
    // The game is taken down at the end of a pass, runner before session, so that the next model
    // is set with no game running.
    runner.reset();
    session.reset();
  }
}

}  // namespace
