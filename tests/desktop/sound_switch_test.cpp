// The settings' sound switch on the desktop: clicked with the mouse in the HUD's panel, it mutes
// and unmutes what the mixer of the sound module plays (SDL's dummy audio driver stands in for a
// sound card).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/attr_name.h"
#include "platform/ui/rect_transform.h"
#include "screens/game_screen.h"
#include "screens/ui_manager.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/platform/backend/sdl/mixer_volumes.h"

namespace {

using mixertest::PlayingChannelVolumes;
using ::testing::Each;
using ::testing::Gt;

class SoundSwitchTest : public desktoptest::DesktopTest {
 protected:
  // Presses and lets go of the mouse on the middle of a widget of the HUD.
  void ClickOnHud(const char* path) {
    const engine::Transform* widget = UIManager::Instance->GameScreen->transform().Find(path);
    ASSERT_TRUE(widget) << path;
    const engine::Rect r = static_cast<const engine::RectTransform*>(widget)->screenRect();
    const SDL_Point p = WindowPointOfScreen({r.x + r.width / 2, r.y + r.height / 2});
    PushMouse(SDL_MOUSEBUTTONDOWN, p);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, p);
    Frames(1);
  }
};

TEST_F(SoundSwitchTest, TheHudsSoundSwitchMutesTheMixerAndTurnsItBackOn) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  if (!game->hasSound()) GTEST_SKIP() << "no sound device, not even the dummy one";
  const std::vector<int> fresh = PlayingChannelVolumes();
  ASSERT_FALSE(fresh.empty()) << "the music plays from the start";
  EXPECT_THAT(fresh, Each(0)) << "a fresh profile is silent";

  ClickOnHud("HudSettingButton");
  Frames(30);  // the panel opens
  ClickOnHud("HudSettingPanel/HudSoundButton");
  EXPECT_EQ(engine::Prefs::GetInt(AttrName::SoundEnable, -1), 1);
  const std::vector<int> on = PlayingChannelVolumes();
  ASSERT_FALSE(on.empty());
  EXPECT_THAT(on, Each(Gt(0)));

  ClickOnHud("HudSettingPanel/HudSoundButton");
  EXPECT_EQ(engine::Prefs::GetInt(AttrName::SoundEnable, -1), 0);
  const std::vector<int> off = PlayingChannelVolumes();
  ASSERT_FALSE(off.empty());
  EXPECT_THAT(off, Each(0));
}

}  // namespace
