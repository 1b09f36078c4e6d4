// The settings: panels that open and close with their animators, dropping clicks while one plays
// and closing whenever their screen is switched on or off, and the sound, music, vibration and
// colour marks toggles that write the profile (the sound's also sets the master volume).
#include <gtest/gtest.h>

#include <functional>

#include "framework/game.h"
#include "framework/user.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "presentation/auto_desactive.h"
#include "screens/color_marks_button.h"
#include "screens/main_screen.h"
#include "screens/music_button.h"
#include "screens/setting_menu.h"
#include "screens/sound_button.h"
#include "screens/vibrator_button.h"
#include "support/game_test.h"

using namespace engine;

namespace {

// The fixed step that the Seconds helper below passes to Frames, so that a time in seconds means
// the same number of frames on any machine.
constexpr double kFrame = 1.0 / 60;

// Open and Close of 0.3 s, each calling `handler` at its end.
std::shared_ptr<AnimatorController> PanelController(const std::string& handler) {
  // Both states share this clip text, so Open and Close alike scale x from 0 to 1 in 0.3 s. The
  // check on the closed pose relies on that: a finished Close leaves x at 1, not at 0.
  const std::string clip = R"({"length": 0.3, "curves": [{"property": "localScale.x", "keys": [[0, 0], [0.3, 1]]}],
                               "events": [{"time": 0.3, "handler": ")" + handler + R"("}]})";
  // With no transitions listed, the layer stays in its state until a script plays another one. It
  // starts in Close, as the panels do.
  const std::string text = R"({"format": "animator/1", "layers": [{"name": "Base", "defaultState": "Close",
      "states": [{"name": "Open", "clip": )" + clip + R"(}, {"name": "Close", "clip": )" + clip + R"(}],
      "transitions": []}]})";
  std::string error;
  // The lookup callback answers null for whatever name it gets, which is enough here because both
  // clips stand inline in the text.
  auto controller = ParseAnimatorControllerFile("panel.controller.json", text, [](const std::string&) { return nullptr; }, error);
  // EXPECT is used because an ASSERT returns without a value and so does not compile in a function
  // that returns the controller.
  EXPECT_TRUE(controller) << error;
  return controller;
}

// Builds the two kinds of settings panel from scratch and hands both out as SettingPanelSwitch, so
// one test body can check the behaviour they share. The handler name given to AddPanel must be a
// method on the panel's own object, as that is where the clip's end event arrives.
class SettingsTest : public gametest::GameTest {
 protected:
  Animator* AddPanel(GameObject& screen, const std::string& handler) {
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&screen.transform(), false);
    Animator* anim = panel->AddComponent<Animator>();
    anim->controller = PanelController(handler);
    return anim;
  }
  // The hall screen, its panel's end events relayed by an AnimationEvent.
  SettingPanelSwitch* Hall() {
    GameObject* screen = GameObject::Create("Hall");
    // The screen stays off while it is put together, so its components already have their animator
    // references when it is switched on.
    screen->SetActive(false);
    MainScreen* hall = screen->AddComponent<MainScreen>();
    hall->SettingAnimator = AddPanel(*screen, "OnAnimFinished");
    hall->SettingAnimEvent = hall->SettingAnimator->gameObject().AddComponent<AnimationEvent>();
    screen->SetActive(true);
    return hall;
  }
  // A SettingMenu on its animated panel, called by the clips' end events itself.
  SettingPanelSwitch* Menu() {
    GameObject* screen = GameObject::Create("Hud");
    screen->SetActive(false);
    Animator* anim = AddPanel(*screen, "OnSettingAnimFinished");
    SettingMenu* menu = anim->gameObject().AddComponent<SettingMenu>();
    menu->Anim = anim;
    screen->SetActive(true);
    return menu;
  }
  // Serves both shapes: the hall's animator sits on a child object, the menu's on the same object
  // as the menu itself.
  static Animator& AnimatorOf(SettingPanelSwitch& panel) {
    return *panel.gameObject().GetComponentInChildren<Animator>(true);
  }
  // Adding 0.5 rounds to the nearest frame. 0.4 s is 24 frames, and without the rounding a
  // quotient just below 24 would be cut to 23.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  // These are functions and not ready panels, so a screen is built inside the test body, when its
  // turn in the loop comes.
  const std::pair<const char*, std::function<SettingPanelSwitch*()>> panels[2] = {
      {"the hall's panel", [this] { return Hall(); }}, {"a settings menu", [this] { return Menu(); }}};
};

TEST_F(SettingsTest, ASecondQuickClickIsDroppedUntilTheOpenAnimationEnds) {
  for (const auto& [what, make] : panels) {
    SCOPED_TRACE(what);
    SettingPanelSwitch& panel = *make();
    Frames(1);
    ASSERT_TRUE(panel.m_settingClose) << "it starts closed";
    panel.ClickSetting();
    Frames(1);
    EXPECT_TRUE(AnimatorOf(panel).IsInState("Open"));
    EXPECT_FALSE(panel.m_settingClose);
    panel.ClickSetting();  // during the open animation: dropped, not queued
    // 0.4 s outlasts the 0.3 s clip. Had the second click been queued, the panel would have turned
    // to Close by now.
    Seconds(0.4);
    EXPECT_TRUE(AnimatorOf(panel).IsInState("Open"));
    EXPECT_FALSE(panel.m_settingClose);
    EXPECT_FALSE(panel.m_settingAniming) << "the end of the clip reported";
    panel.ClickSetting();
    Frames(1);
    EXPECT_TRUE(AnimatorOf(panel).IsInState("Close"));
    EXPECT_TRUE(panel.m_settingClose);
    Seconds(0.4);
    EXPECT_FALSE(panel.m_settingAniming);
  }
}

TEST_F(SettingsTest, SwitchingTheScreenOffClosesItsPanelAtOnceAndItShowsClosedAgain) {
  for (const auto& [what, make] : panels) {
    SCOPED_TRACE(what);
    SettingPanelSwitch& panel = *make();
    GameObject& screen = panel.transform().root().gameObject();
    Frames(1);
    panel.ClickSetting();
    // Six frames, about a third of the 0.3 s clip, so the switch-off hits a panel that is still
    // opening and whose end event has not come.
    Seconds(0.1);  // mid-animation
    screen.SetActive(false);
    // No frame runs between SetActive(false) and these two checks, so the panel has to close and
    // drop its animating flag within that call. The end event of the interrupted clip cannot be
    // counted on to clear it.
    EXPECT_TRUE(panel.m_settingClose);
    EXPECT_FALSE(panel.m_settingAniming) << "a click is taken again at once";
    screen.SetActive(true);
    Frames(1);
    // One frame is 1/60 s of a 0.3 s clip, about 0.06 of its length. A Close that had started from
    // its beginning would report that value, so 1 or more shows it was placed at its end.
    const AnimatorStateInfo state = AnimatorOf(panel).GetCurrentStateInfo(0);
    EXPECT_TRUE(state.IsName("Close"));
    EXPECT_GE(state.normalizedTime, 1.0f) << "at the end of Close, not animating towards it";
    EXPECT_EQ(AnimatorOf(panel).transform().localScale().x, 1.0f) << "posed as Close ends";
  }
}

// Puts a toggle on an object with a button and an image and tells its state by the sprite shown.
// The members are public because the function template further down uses them from outside the
// class.
class ToggleTest : public SettingsTest {
 public:
  // T has to offer img, onSprite and offSprite. The object is off until they are set, so the
  // toggle does not wake up without its image and sprites.
  template <class T>
  T& Toggle() {
    GameObject* go = GameObject::Create("Toggle");
    go->SetActive(false);
    T* toggle = go->AddComponent<T>();
    go->AddComponent<Button>();
    toggle->img = go->AddComponent<Image>();
    toggle->onSprite = on;
    toggle->offSprite = off;
    go->SetActive(true);
    Frames(1);  // first run: listens to the button
    return *toggle;
  }
  static void Click(Component& toggle) { toggle.GetComponent<Button>()->Press(); }
  static const Sprite* Shown(const SettingToggle& toggle) { return toggle.img->sprite().get(); }
  User& user() { return GGame::Game::User(); }

  // Two blank sprites that differ in nothing but their address, which is why the tests compare
  // pointers.
  std::shared_ptr<Sprite> on = std::make_shared<Sprite>(), off = std::make_shared<Sprite>();
};

TEST_F(ToggleTest, AFreshProfileIsSilentOnceASoundButtonIsOnAndOneClickTurnsTheSoundOnAndStoresIt) {
  ASSERT_FALSE(user().SoundEnable.Value());
  ASSERT_EQ(AudioListener::volume(), 1.0f) << "nothing has read the setting yet";
  SoundButton& button = Toggle<SoundButton>();
  // No click has happened yet: showing the button was enough to take the volume from 1 to 0, the
  // value for the stored false.
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(Shown(button), off.get());
  Click(button);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(user().SoundEnable.Value());
  // The default of -1 tells a missing key from a stored 0, so this proves that the click really
  // wrote the setting.
  EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), 1);
  EXPECT_EQ(Shown(button), on.get());
  Click(button);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), 0);
}

// At 0.5 the volume fits neither choice. The click then brings it back to the stored one, 0 for
// false and 1 for true, and leaves the setting as it was instead of flipping it.
TEST_F(ToggleTest, AVolumeSetElsewhereIsOnlyPutBackFromTheStoredChoice) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    user().SoundEnable.SetValue(stored);
    SoundButton& button = Toggle<SoundButton>();
    AudioListener::SetVolume(0.5f);
    Click(button);
    EXPECT_EQ(user().SoundEnable.Value(), stored) << "the click changed no setting";
    EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), stored ? 1 : 0);
    EXPECT_EQ(AudioListener::volume(), stored ? 1.0f : 0.0f);
    EXPECT_EQ(Shown(button), stored ? on.get() : off.get());
  }
}

// The switches of a plain choice: music and vibration (on in a fresh profile) and colour marks (off).
template <class T>
void FlipsTheStoredChoiceAndRereadsItWhenShownAgain(ToggleTest& test, BoolAttrValue& choice, const char* key,
                                                    bool fresh) {
  // `fresh` is both the expected start value and the key to the later checks. With true the button
  // shows on, the click stores 0 and shows off, and after the return it shows on again.
  ASSERT_EQ(choice.Value(), fresh);
  T& button = test.Toggle<T>();
  EXPECT_EQ(ToggleTest::Shown(button), fresh ? test.on.get() : test.off.get());
  ToggleTest::Click(button);
  EXPECT_EQ(choice.Value(), !fresh);
  EXPECT_EQ(Prefs::GetInt(key, -1), fresh ? 0 : 1);
  EXPECT_EQ(ToggleTest::Shown(button), fresh ? test.off.get() : test.on.get());
  button.gameObject().SetActive(false);
  // The button still carries the sprite for the opposite value here. No frame runs after it is
  // switched on again, so the right sprite can come only from rereading the choice during
  // SetActive(true).
  choice.SetValue(fresh);  // changed while the panel was away
  button.gameObject().SetActive(true);
  EXPECT_EQ(ToggleTest::Shown(button), fresh ? test.on.get() : test.off.get());
}

TEST_F(ToggleTest, TheVibrationButtonFlipsTheStoredChoiceAndRereadsItWhenShownAgain) {
  // The shared body is a free function template that takes the fixture as an argument, because a
  // TEST_F body cannot itself be a template.
  FlipsTheStoredChoiceAndRereadsItWhenShownAgain<VibratorButton>(*this, user().VibratorEnable, "VibratorEnable", true);
}

TEST_F(ToggleTest, TheMusicButtonFlipsTheStoredChoiceAndRereadsItWhenShownAgain) {
  FlipsTheStoredChoiceAndRereadsItWhenShownAgain<MusicButton>(*this, user().MusicEnable, "MusicEnable", true);
}

TEST_F(ToggleTest, TheColourMarksButtonFlipsTheStoredChoiceAndRereadsItWhenShownAgain) {
  FlipsTheStoredChoiceAndRereadsItWhenShownAgain<ColorMarksButton>(*this, user().ColorMarks, "ColorMarks", false);
}

}  // namespace
