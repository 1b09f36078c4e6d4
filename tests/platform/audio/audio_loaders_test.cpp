// Sound clips through the asset store.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clone.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using contenttest::ContentTest;

namespace {

class AudioLoadersTest : public ContentTest {};

// Loading by asset path reads just the header, takes the clip's name from the file name without
// its extension, and yields null for a missing or malformed file.
TEST_F(AudioLoadersTest, ClipsAreNamedByTheirFileAndReadLazily) {
  // Copy a shipped sound under a name of another script.
  const auto shipped = AssetStore::DefaultRoot() / "AudioClip/按钮.wav";
  std::filesystem::create_directories(contentDir() / "AudioClip");
  std::filesystem::copy_file(shipped, contentDir() / "AudioClip/按钮.wav");
  const auto clip = store().Load<AudioClip>("AudioClip/按钮");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "按钮");
  EXPECT_GT(clip->length(), 0);
  EXPECT_FALSE(clip->samplesLoaded());
  EXPECT_EQ(store().Load<AudioClip>("AudioClip/missing"), nullptr);
  // The dots fill the four size bytes, so the file passes as RIFF/WAVE and fails one step later,
  // when no format chunk is found.
  Write("AudioClip/broken.wav", "RIFF....WAVEjunk");
  EXPECT_EQ(store().Load<AudioClip>("AudioClip/broken"), nullptr);
  EXPECT_THAT(NewLog(), ::testing::HasSubstr("broken.wav: no format chunk"));
}

TEST_F(AudioLoadersTest, AuthoredSourcesPlayTheirClip) {
  std::filesystem::create_directories(contentDir() / "AudioClip");
  std::filesystem::copy_file(AssetStore::DefaultRoot() / "AudioClip/coin_get.wav", contentDir() / "AudioClip/coin_get.wav");
  Write("Effects/Chime.json", R"({"format": "template/1", "root": {"name": "Chime", "components": [
      {"type": "AudioSource", "fields": {"clip": "AudioClip/coin_get", "volume": 0.5, "loop": false}}]}})");
  GameObject* templ = store().LoadTemplate("Effects/Chime");
  ASSERT_NE(templ, nullptr) << NewLog();
  // Instantiating wakes the copy, which starts its clip by itself because the template leaves
  // playOnAwake at its default.
  auto* source = Instantiate(*templ)->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  const auto plays = AudioSystem::Current().PlaysSince(0);
  // Exactly one play shows that loading the template made no sound; only the instance did.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "coin_get");
  EXPECT_EQ(plays[0].volume, 0.5f);
}

// Runs on its own Engine with the store pointed at the shipped content, not at a test's directory.
// A name added to the game's sounds needs adding to this list to be covered.
TEST(ShippedSoundsTest, EveryClipTheGamePlaysIsThere) {
  Engine engine;
  AssetStore& store = AssetStore::Current();
  store.SetRoot(AssetStore::DefaultRoot());
  for (const char* name : {"car_contact", "coin_get", "car_goal", "level_complete", "point_gauge",
                           "point_gauge_complete", "page_slide", "car_select", "skin_unlock_select", "car_reward_get",
                           "coin_reward_open", "parking_get", "按钮"}) {
    const auto clip = store.Load<AudioClip>(std::string("AudioClip/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    // The lower bound catches a file whose header is readable but which holds practically no
    // sound.
    EXPECT_GT(clip->length(), 0.01f) << name;
  }
}

}  // namespace
