// The background music of the shipped Main scene: it loops while the profile's switch is on,
// stays silent while it is off, and follows the switch as it changes without restarting the tune.
#include <gtest/gtest.h>

#include <optional>

#include "device/audio_manager.h"
#include "device/music_player.h"
#include "framework/game.h"
#include "framework/user.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "support/scenario_test.h"

namespace {

class MusicPlayerTest : public gametest::ScenarioTest {
 protected:
  MusicPlayer& player() {
    for (engine::GameObject* root : AudioManager::Instance->gameObject().scene()->rootObjects())
      if (MusicPlayer* p = root->GetComponent<MusicPlayer>()) return *p;
    throw std::runtime_error("the Main scene has no music player");
  }
  // Plays of the music so far; each must loop.
  int MusicPlays() const {
    int n = 0;
    for (const engine::AudioPlayRecord& r : engine::AudioSystem::Current().PlaysSince(0))
      if (r.clip == "music") {
        EXPECT_TRUE(r.loop);
        ++n;
      }
    return n;
  }
  BoolAttrValue& musicEnable() { return GGame::Game::User().MusicEnable; }
};

TEST_F(MusicPlayerTest, TheStoredSwitchDecidesWhetherTheMusicPlaysAtStart) {
  const struct {
    const char* name;
    std::optional<int> stored;
    bool plays;
  } cases[] = {{"a fresh profile", std::nullopt, true}, {"switched on", 1, true}, {"switched off", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, int>> prefs;
    if (c.stored) prefs.emplace_back("MusicEnable", *c.stored);
    StartLevel("one_car", prefs);
    Seconds(10);  // longer than the tune: it loops
    EXPECT_EQ(player().IsPlaying(), c.plays);
    EXPECT_EQ(MusicPlays(), c.plays ? 1 : 0);
    EXPECT_EQ(engine::Prefs::GetInt("MusicEnable", -1), c.plays ? 1 : 0) << "the choice is kept in the profile";
    runner.reset();  // the next case starts a game of its own
    session.reset();
  }
}

TEST_F(MusicPlayerTest, TheMusicFollowsTheSwitchAndIsNotRestartedByIt) {
  StartLevel("one_car");
  ASSERT_TRUE(player().IsPlaying());
  musicEnable().SetValue(true);  // already on: the tune goes on where it is
  EXPECT_EQ(MusicPlays(), 1);
  musicEnable().SetValue(false);
  Frames(1);
  EXPECT_FALSE(player().IsPlaying());
  EXPECT_EQ(engine::Prefs::GetInt("MusicEnable", -1), 0);
  musicEnable().SetValue(true);
  EXPECT_TRUE(player().IsPlaying());
  EXPECT_EQ(MusicPlays(), 2);
}

}  // namespace
