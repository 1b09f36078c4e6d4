// The hall screen, the settings panels and the tutorial on the shipped content, driven as a player
// drives them: the hints of level 1 and the finger's gesture, the settings reached from the hall
// and from the HUD with the choices read back from the store, and the tutorial overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/rect_transform.h"
#include "screens/finger_guide_motion.h"
#include "screens/guide_screen.h"
#include "screens/main_screen.h"
#include "screens/screens_test.h"
#include "screens/setting_menu.h"

namespace {

using engine::Json;
using engine::Vector2;
using headless::PointerKind;

// Plays the shipped content with pointer events, clicks and passing time, then checks what a
// player would see, the state of the game and what the store keeps. StartShipped begins a run, and
// a second one in the same test first needs the runner and the session released. Finger gestures
// are sampled at fractions of the motion's own durations, so retiming them does not by itself
// break the tests. The hall and HUD settings panels share one set of tests through a parameter,
// and the guide overlay's tests compare positions on the lot instead of on the screen.
class TutorialTest : public gametest::ScreensTest {
 protected:
  // Looks at the whole hierarchy, so a finger under a hidden parent counts as hidden too.
  bool FingerShown() { return hud().FingerGuide->activeInHierarchy(); }
  bool TextShown() { return TextOf("TextGuideLabel") != "(not shown)"; }
  Vector2 Fingertip() {
    engine::ScreenFrame frame;
    engine::Rect own;
    static_cast<const engine::RectTransform&>(hud().FingerGuide->transform()).ScreenPlacement(frame, own);
    // The origin of the finger's own frame serves as its tip; the rectangle is filled in as well
    // but is not needed.
    return frame.ToScreen({0, 0});
  }
  Vector2 BayOnScreen() {
    // The lot lies in the x and z plane, so the bay's height is dropped before the projection.
    const engine::Vector3 bay = game().Level->Goals.at(0)->transform().position();
    return runner->ScreenPointOf({bay.x, bay.z});
  }
};

TEST_F(TutorialTest, AFreshProfileIsTaughtLevelOneAndTheHintsGoAsItPlays) {
  StartShipped();
  ASSERT_EQ(GGame::Game::User().LevelNum(), 1);
  EXPECT_TRUE(FingerShown());
  EXPECT_TRUE(TextShown());

  runner->Pointer(PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  EXPECT_FALSE(TextShown()) << "the first touch on a start marker hides the text";
  EXPECT_TRUE(FingerShown()) << "the finger stays until the level is passed";
  // The route is drawn through several points up to the bay, as a dragging finger would do it.
  for (const Vector2 p : {Vector2{0, -2}, Vector2{0, 1}, Vector2{0, 4}, Vector2{0, 6}})
    runner->Pointer(PointerKind::Move, runner->ScreenPointOf(p));
  // Lifts at the last position, so the release does not lead the route elsewhere.
  runner->Pointer(PointerKind::Up, runner->lastPointer());
  ASSERT_TRUE(RunUntilState(GameState::Result)) << "the drawn route parks the car";
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(TextShown());
}

TEST_F(TutorialTest, TheFingerShowsOnlyWhileTheProfileIsOnLevelOne) {
  for (const int level : {2, 7}) {
    SCOPED_TRACE(level);
    // The profile is seeded with the level number; the finger depends on it, the text does not.
    StartShipped({{"LevelNum", level}});
    EXPECT_FALSE(FingerShown());
    EXPECT_TRUE(TextShown());
    // Ends this run completely so that the next level starts from its own profile.
    runner.reset();
    session.reset();
  }
}

TEST_F(TutorialTest, TheFingerPressesOnTheCarsMarkerAndDragsToItsBay) {
  StartShipped();
  const FingerGuideMotion& motion = *hud().FingerGuide->GetComponent<FingerGuideMotion>();
  // Time has passed since the start, so hiding and showing the finger sets the gesture back to its
  // beginning; the steps below count from there.
  ui().SetFingerGuideActive(false);
  ui().SetFingerGuideActive(true);  // the gesture starts over
  const Vector2 marker = runner->ScreenPointOf(MarkerOf("red"));
  const Vector2 bay = BayOnScreen();
  // With more than 300 pixels between them, the tolerance of 12 cannot accept the marker for the
  // bay or the reverse.
  ASSERT_GT(std::abs(bay.y - marker.y), 300) << "the marker and the bay lie apart on screen";
  const auto near = [](Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 12; };

  Seconds(motion.pressSeconds * 0.75);
  EXPECT_TRUE(near(Fingertip(), marker)) << Fingertip().x << ", " << Fingertip().y;
  // The total is now three quarters of the press and half of the drag, which leaves the finger
  // between the two ends.
  Seconds(motion.dragSeconds * 0.5);
  const Vector2 midway = Fingertip();
  EXPECT_GT(std::abs(midway.y - marker.y), 50) << "on its way";
  EXPECT_GT(std::abs(bay.y - midway.y), 50);
  // This completes a full drag's time plus a quarter of the hold, around the moment the finger
  // comes to rest on the bay.
  Seconds(motion.dragSeconds * 0.5 + motion.holdSeconds * 0.25);
  EXPECT_TRUE(near(Fingertip(), bay)) << Fingertip().x << ", " << Fingertip().y;
  // One hold later the first round is over and the finger is back at the marker.
  Seconds(motion.holdSeconds);
  EXPECT_TRUE(near(Fingertip(), marker)) << "and starts over";
}

// ---- Settings --------------------------------------------------------------------------------

struct PanelCase {
  // Selects the screen to open in Show and also names the test instance.
  const char* where;
  const char* settingButton;
  const char* soundButton;
  const char* musicButton;
  const char* vibratorButton;
  const char* caption;
};

class SettingsScenarioTest : public gametest::ScreensTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  void Show(const PanelCase& c) {
    // The HUD is what a started game shows already; the hall has to be opened.
    if (std::string(c.where) == "hall") ui().ShowHallUI();
    Frames(1);
  }
  // The store's own values, as the next run reads them.
  std::tuple<int, int, int> Stored() {
    // Ends the run and starts another, so the numbers come from what was saved and not from live
    // objects; -1 would reveal a key that was not written. The caller is left in the new run and
    // has to call Show again.
    runner.reset();
    session.reset();
    StartShipped();
    return {engine::Prefs::GetInt("SoundEnable", -1), engine::Prefs::GetInt("MusicEnable", -1),
            engine::Prefs::GetInt("VibratorEnable", -1)};
  }
};

// Every button flips its setting. A fresh profile has the sound off and the other two on, so one
// round of clicks stores (1, 0, 0) and a second round, in the next run, stores (0, 1, 1).
TEST_P(SettingsScenarioTest, AFreshProfileTurnsTheSoundOnAndTheMusicAndVibrationOffFromThePanel) {
  const PanelCase c = GetParam();
  StartShipped();
  Show(c);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f) << "a fresh profile starts silent";
  Click(c.settingButton);
  // If this click counted, the panel would close again and the three clicks below would find no
  // buttons.
  Click(c.settingButton);  // dropped: the panel is still opening
  // Leaves time for the opening animation, after which the panel takes clicks.
  Seconds(0.5);
  Click(c.soundButton);
  Click(c.musicButton);
  Click(c.vibratorButton);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  Click(c.settingButton);
  Seconds(0.5);
  EXPECT_EQ(Stored(), std::make_tuple(1, 0, 0));

  Show(c);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "the stored choice sets the volume of the next run";
  Click(c.settingButton);
  Seconds(0.5);
  Click(c.soundButton);
  Click(c.musicButton);
  Click(c.vibratorButton);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_EQ(Stored(), std::make_tuple(0, 1, 1));
}

TEST_P(SettingsScenarioTest, AClosedPanelsCaptionAndTogglesAreNotReportedOnScreen) {
  const PanelCase c = GetParam();
  StartShipped();
  Show(c);
  // Shared by the panel's first state and the state after closing, which must look the same.
  const auto closedAsSeen = [&] {
    EXPECT_EQ(TextOf(c.caption), "(not shown)");
    EXPECT_FALSE(ButtonShown(c.soundButton)) << "a button shrunk to nothing cannot be clicked";
    EXPECT_TRUE(ButtonShown(c.settingButton));
  };
  closedAsSeen();
  Click(c.settingButton);
  Seconds(0.5);
  EXPECT_EQ(TextOf(c.caption), "SETTINGS");
  EXPECT_TRUE(ButtonShown(c.soundButton));
  Click(c.settingButton);
  Seconds(0.5);
  closedAsSeen();
}

INSTANTIATE_TEST_SUITE_P(Panels, SettingsScenarioTest,
                         ::testing::Values(PanelCase{"hall", "SettingButton", "SoundButton", "MusicButton", "VibratorButton",
                                                     "SettingPanelCaption"},
                                           PanelCase{"hud", "HudSettingButton", "HudSoundButton", "HudMusicButton",
                                                     "HudVibratorButton", "HudSettingPanelCaption"}),
                         [](const auto& info) { return std::string(info.param.where); });

class HallTest : public gametest::ScreensTest {
 protected:
  MainScreen& hall() { return *ui().MainScreen->GetComponent<MainScreen>(); }
};

TEST_F(HallTest, ATouchOnTheHallStartsPlayAndItsPanelIsClosedWhenShownAgain) {
  StartShipped();
  ui().ShowHallUI();
  Frames(1);
  EXPECT_EQ(Ui()["screens"], Json::array({"MainScreen", "TouchPad"}));
  Click("SettingButton");
  Seconds(0.5);
  // Without an open panel here, finding it closed at the end would prove nothing.
  ASSERT_FALSE(hall().m_settingClose);

  runner->Pointer(PointerKind::Down, {540, 1000});  // on the hall, away from its buttons
  runner->Pointer(PointerKind::Up, {540, 1000});
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_EQ(Ui()["screens"], Json::array({"GameScreen", "TouchPad"}));
  EXPECT_FALSE(game().IsPressed()) << "the touch that left the hall draws nothing";

  ui().ShowHallUI();
  Frames(1);
  EXPECT_TRUE(hall().m_settingClose);
  // The flag above could be reset while the panel was still drawn open, so its scale is checked
  // too.
  EXPECT_EQ(hall().SettingAnimator->transform().localScale().x, 0.0f) << "drawn closed";
}

// ---- The tutorial overlay ----------------------------------------------------------------------

class GuideOverlayTest : public gametest::ScreensTest {
 protected:
  GuideScreen& overlay() { return *GuideScreen::Instance; }
  engine::GameObject* GuideChild(const char* path) {
    // The path is relative to the guide object, with slashes between levels; an unknown path gives
    // null.
    engine::Transform* t = overlay().Guide->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Counts the route points of the first vehicle in the snapshot.
  int RoutePoints() { return Snapshot()["vehicles"][0]["routePoints"].get<int>(); }
  // Presses on the red car's marker and moves three times without lifting, so a test can look at
  // the game while the touch is held; releasing is up to the caller.
  void Drag() {
    runner->Pointer(PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
    for (const Vector2 p : {Vector2{0, -2.5f}, Vector2{0, -1}, Vector2{0, 0.5f}})
      runner->Pointer(PointerKind::Move, runner->ScreenPointOf(p));
  }
};

TEST_F(GuideOverlayTest, ItShowsTheFirstStepAndPassesOnlyTheTouchesBeginAndEnd) {
  StartShipped();
  ui().ShowGuideScreen();
  Frames(1);
  EXPECT_EQ(Ui()["popups"], Json::array({"GuideScreen"}));
  ASSERT_TRUE(overlay().Guide);
  // The guide stands at the top of the scene and not below the overlay, so its removal has to be
  // checked separately further down.
  EXPECT_EQ(overlay().Guide->transform().parent(), nullptr);
  EXPECT_EQ(overlay().Guide->transform().position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(GuideChild("Step1")->activeSelf());
  EXPECT_FALSE(GuideChild("Step2")->activeSelf());
  EXPECT_TRUE(GuideChild("Step1/finger")->activeSelf());

  // Counted before the press, so points added by the press or the moves would show.
  const int before = RoutePoints();
  Drag();
  EXPECT_TRUE(game().IsPressed()) << "the touch's begin reached the controller";
  EXPECT_FALSE(GuideChild("Step1/finger")->activeSelf());
  EXPECT_EQ(RoutePoints(), before) << "drags are not passed on";
  runner->Pointer(PointerKind::Up, runner->lastPointer());
  EXPECT_FALSE(game().IsPressed());

  // Taken while the overlay exists, because overlay() has no instance to go through afterwards.
  const engine::Ref<engine::GameObject> guide = overlay().Guide;
  ui().ShowGameUI();
  Frames(1);
  EXPECT_FALSE(GuideScreen::Instance);
  EXPECT_FALSE(guide) << "its guide object goes with it";
}

TEST_F(GuideOverlayTest, ItsFingerPressesOnTheCarsMarkerAndDragsToItsBayOverTheLot) {
  StartShipped();
  ui().ShowGuideScreen();
  Frames(1);
  const engine::Transform& finger = GuideChild("Step1/finger")->transform();
  const FingerGuideMotion* motion = finger.gameObject().GetComponent<FingerGuideMotion>();
  ASSERT_TRUE(motion);
  const Vector2 marker = MarkerOf("red");
  const engine::Vector3 goal = game().Level->Goals.at(0)->transform().position();
  const Vector2 bay{goal.x, goal.z};
  // Reads the position anew at each call, since the finger moves between the checks; this one
  // moves over the lot, so x and z are compared.
  const auto tip = [&] { return Vector2{finger.position().x, finger.position().z}; };
  const auto apart = [](Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
  // The distance of 3 keeps the checks apart: within 0.05 of one end, or more than 1 from both
  // when midway.
  ASSERT_GT(apart(marker, bay), 3) << "the marker and the bay lie apart on the lot";

  Seconds(motion->pressSeconds * 0.75);
  EXPECT_LT(apart(tip(), marker), 0.05f) << tip().x << ", " << tip().y;
  Seconds(motion->dragSeconds * 0.5);
  EXPECT_GT(apart(tip(), marker), 1) << "on its way";
  EXPECT_GT(apart(tip(), bay), 1);
  // Three quarters of the press, the whole drag and a quarter of the hold have now passed, which
  // puts the finger on the bay.
  Seconds(motion->dragSeconds * 0.5 + motion->holdSeconds * 0.25);
  EXPECT_LT(apart(tip(), bay), 0.05f) << tip().x << ", " << tip().y;
  Seconds(motion->holdSeconds);
  EXPECT_LT(apart(tip(), marker), 0.05f) << "and starts over";
}

TEST_F(GuideOverlayTest, OutOfControlItLetsTheTouchesThroughToTheLot) {
  StartShipped();
  ui().ShowGuideScreen();
  Frames(1);
  overlay().SetInControl(false);
  const int before = RoutePoints();
  // The same drag leaves the route unchanged while the overlay is in control, so the growth comes
  // from SetInControl(false).
  Drag();
  EXPECT_GT(RoutePoints(), before) << "the touch pad below took the drag";
  EXPECT_TRUE(GuideChild("Step1/finger")->activeSelf()) << "the overlay saw no touch";
}

}  // namespace
