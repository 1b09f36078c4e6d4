/*
 * Checks how AudioManager grows, trims and reuses its pool of sources, what it logs when a clip is
 * not at hand, and which of two managers stays. The fixture's tests share a setup with one manager
 * already run once, and step the engine by hand at 60 frames a second, so that a clip ends on a
 * known frame. The creation tests build their own engine, to reach the manager before its first
 * step. Results are read back from the pool, from the log after a saved sequence number and from
 * the play records of AudioSystem.
 */
#include <gtest/gtest.h>

#include "device/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace engine;

namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  // The engine is a member, so it is already built when this body asks for the current asset store
  // and creates objects.
  AudioManagerTest() {
    AssetStore::Current().SetRoot(AssetStore::DefaultRoot());
    manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
    Frames(1);  // its first run makes the base source
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // A source whose sound has ended stays in the pool but disabled, so enabled means busy; the null
  // test passes over entries whose source is gone.
  int Busy() const {
    int n = 0;
    for (const auto& s : manager->Pool()) n += s && s->enabled() ? 1 : 0;
    return n;
  }
  Engine engine;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ThePoolGrowsWithOverlapsAndTrimsBackToThree) {
  // Four sounds of different lengths in one frame: 0.05, 0.07, 0.2 and 0.25 seconds.
  for (const char* clip : {"point_gauge", "car_select", "coin_get", "car_contact"}) manager->PlaySound(clip, 1);
  EXPECT_EQ(manager->Pool().size(), 4u);
  EXPECT_EQ(Busy(), 4);
  // Four frames are 0.067 s: past the clip of 0.05 s but short of the one of 0.07 s, so exactly
  // one source is idle and the pool drops by one.
  Frames(4);  // the shortest has ended: disabled, and with 4 > 3 every idle source goes
  EXPECT_EQ(manager->Pool().size(), 3u);
  // With the four before, 24 frames make 0.4 s, past the longest clip of 0.25 s.
  Frames(20);  // the others end; 3 sources are kept, idle
  EXPECT_EQ(manager->Pool().size(), 3u);
  EXPECT_EQ(Busy(), 0);
  // Reused from then on: three overlapping sounds allocate nothing.
  const AudioSource* first = manager->Pool()[0].Get();
  for (int i = 0; i < 3; ++i) manager->PlaySound("coin_get", 1);
  EXPECT_EQ(manager->Pool().size(), 3u);
  EXPECT_EQ(manager->Pool()[0].Get(), first);
  const auto plays = AudioSystem::Current().PlaysSince(0);
  // Four plays from the start of the test and three from the reused sources.
  ASSERT_EQ(plays.size(), 7u);
  EXPECT_EQ(plays[0].clip, "point_gauge");
}

TEST_F(AudioManagerTest, UnknownNamesLogTwoLinesAndPlayNothing) {
  const uint64_t mark = Debug::LastSequence();
  manager->PlaySound("no_such_clip", 1);
  manager->PlaySound("no_such_clip", 1);
  std::vector<LogEntry> lines;  // the manager's own lines (the store also warns of the miss once)
  for (const LogEntry& e : Debug::Since(mark))
    if (e.text.rfind("<color", 0) == 0) lines.push_back(e);
  ASSERT_EQ(lines.size(), 4u) << "a failed load is tried, and logged, again";
  // The blue line says the clip is not among the serialized ones, the red one that loading it from
  // Resources failed; each call writes both.
  EXPECT_EQ(lines[0].text, "<color=blue> 未序列化该音效 </color>no_such_clip");
  EXPECT_EQ(lines[1].text, "<color=red> Resources加载失败 </color>no_such_clip");
  EXPECT_TRUE(manager->Pool().empty());
  EXPECT_EQ(manager->PlaySoundLoop("no_such_clip", 1), nullptr);
}

TEST_F(AudioManagerTest, ClipsLoadedByNameAreCachedAndLoopsPlayUntilStopped) {
  const uint64_t mark = Debug::LastSequence();
  manager->PlaySound("car_goal", 1);
  manager->PlaySound("car_goal", 1);
  EXPECT_EQ(Debug::Since(mark).size(), 1u) << "loaded once, then found in the cache";
  AudioSource* loop = manager->PlaySoundLoop("coin_get", 1);
  ASSERT_NE(loop, nullptr);
  // One second, well past the end of a single play of this clip.
  Frames(60);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->enabled()) << "a looping source stays busy";
  loop->Stop();
  Frames(1);
  EXPECT_FALSE(loop->enabled());
  manager->clipResourcePath.clear();
  const uint64_t later = Debug::LastSequence();
  // A name not played before, so the cache cannot answer and the cleared path is really met.
  manager->PlaySound("parking_get", 1);
  const auto lines = Debug::Since(later);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "<color=blue> Resources路径为空 </color>parking_get");
}

TEST(AudioManagerCreationTest, SoundsBeforeTheFirstRunPlayAndFindTheAuthoredClips) {
  Engine engine;
  AssetStore::Current().SetRoot(AssetStore::DefaultRoot());
  GameObject* object = GameObject::Create("Audio");
  object->SetActive(false);  // authored as content is: fields first, then created
  AudioManager* manager = object->AddComponent<AudioManager>();
  const std::shared_ptr<AudioClip> authored = AssetStore::Current().Load<AudioClip>("AudioClip/coin_get");
  ASSERT_TRUE(authored);
  // Has to be set while the object is inactive, so that the list is there when the manager is
  // created.
  manager->audioClips = {authored};
  object->SetActive(true);
  const uint64_t mark = Debug::LastSequence();
  manager->PlaySound("coin_get", 1);
  manager->PlaySound("car_goal", 1);
  ASSERT_EQ(manager->Pool().size(), 2u);
  EXPECT_EQ(manager->Pool()[0]->clip, authored);
  engine.Step(1.0 / 60);  // its first run keeps what it has
  EXPECT_EQ(manager->Pool().size(), 2u);
  // car_goal is not in the authored list and may log a plain line; only entries of error level
  // fail the test.
  for (const LogEntry& e : Debug::Since(mark)) EXPECT_NE(e.level, LogLevel::Error) << e.text;
  const auto plays = AudioSystem::Current().PlaysSince(0);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "coin_get");
}

TEST(AudioManagerCreationTest, ASecondManagerGivesUpAndTheFirstStays) {
  Engine engine;
  AudioManager* first = GameObject::Create("Audio")->AddComponent<AudioManager>();
  GameObject* other = GameObject::Create("Audio 2");
  // The Ref turns false once its object is destroyed, when the raw pointer could no longer be
  // looked at.
  const Ref<GameObject> second(other);
  other->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance.Get(), first);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(second) << "the second copy destroys itself";
  EXPECT_EQ(AudioManager::Instance.Get(), first);
}

}  // namespace
