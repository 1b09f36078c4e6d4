/*
 * Drives audio sources through simulated frames of 0.1 s and checks when they count as playing,
 * what the audio system logs and what a device is told. Most tests need no device: a source is
 * busy for its clip's length of real time, measured by the frames that pass. Every accepted play
 * enters a log that PlaysSince() reads by sequence number. The last tests install a
 * RecordingDevice, which writes down each call so that the order of plays, stops and volume
 * changes can be compared.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

constexpr double kFrame = 0.1;

// Makes a silent mono clip at 100 samples a second, so 0.25 s becomes 25 samples. The cast drops
// fractions, so lengths are exact only in steps of 0.01 s.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  const int rate = 100;
  return AudioClip::FromSamples(name, 1, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate)));
}

class AudioSourceTest : public EngineTest {
 protected:
  // Turns playOnAwake off so that a sound starts only when the test calls Play().
  AudioSource* Source(const char* name = "sfx") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    return s;
  }
  // Hides the fixture's own Frames() to fix the step, which lets the tests count time in tenths of
  // a second.
  void Frames(int n) { EngineTest::Frames(n, kFrame); }
  AudioSystem& audio() { return AudioSystem::Current(); }
};

TEST_F(AudioSourceTest, BusyForTheClipsLengthOfRealTime) {
  AudioSource* s = Source();
  s->clip = Clip("coin_get", 0.25f);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(2);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);  // 0.3 s
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PausingTheGameDoesNotPauseSounds) {
  AudioSource* s = Source();
  s->clip = Clip("level_complete", 0.25f);
  // A time scale of zero stops game time, yet three frames still carry the 0.25 s clip past its
  // end.
  Time::SetTimeScale(0);
  s->Play();
  Frames(3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
  AudioSource* s = Source();
  s->clip = Clip("engine", 0.1f);
  s->loop = true;
  s->Play();
  // Two seconds, twenty times the clip's length.
  Frames(20);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndSwitchingOffStops) {
  AudioSource* s = Source();
  s->clip = Clip("car_goal", 0.25f);
  s->Play();
  Frames(2);
  s->Play();  // from the start again
  Frames(2);
  // 0.4 s have passed since the first Play(), more than the clip's 0.25 s, but only 0.2 s since
  // the second.
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  const uint64_t mark = Debug::LastSequence();
  s->Play();  // switched off: refused
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  s->clip = nullptr;
  s->Play();
  // One message for playing while disabled and one for playing without a clip. Enabling the source
  // in between must log nothing, or the count is off.
  EXPECT_EQ(Debug::Since(mark).size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnceWhenItWakes) {
  // The template lives in the asset scene, which keeps it from waking; the copy made by
  // Instantiate() does wake and play.
  GameObject* templ = GameObject::Create("BaseAudioSource", &engine.scenes().AssetScene());
  auto* base = templ->AddComponent<AudioSource>();
  base->clip = Clip("page_slide", 0.5f);
  EXPECT_FALSE(base->isPlaying());  // templates never play
  auto* clone = Instantiate(*base);
  EXPECT_TRUE(clone->isPlaying());
  Frames(6);
  EXPECT_FALSE(clone->isPlaying());
  clone->SetEnabled(false);
  clone->SetEnabled(true);  // re-enabled for reuse: no stray replay
  EXPECT_FALSE(clone->isPlaying());
  // Counts over the whole test, so neither the template nor the re-enabled copy has added a play.
  EXPECT_EQ(audio().PlaysSince(0).size(), 1u);
}

TEST_F(AudioSourceTest, APoolOfSourcesFreesEachWhenItsSoundEnds) {
  // Four overlapping sounds need four sources; each is free again once its clip has ended.
  std::vector<AudioSource*> pool;
  // Returns the first free source in pool order and grows the pool only when all are busy. No
  // frame passes while the four sounds start, so each one needs a new source.
  const auto idle = [&]() -> AudioSource* {
    for (AudioSource* s : pool)
      if (!s->isPlaying()) return s;
    pool.push_back(Source("pooled"));
    return pool.back();
  };
  const float lengths[] = {0.15f, 0.35f, 0.55f, 0.75f};
  for (float length : lengths) {
    AudioSource* s = idle();
    s->clip = Clip("car_contact", length);
    s->Play();
  }
  EXPECT_EQ(pool.size(), 4u);
  Frames(2);
  int busy = 0;
  for (AudioSource* s : pool) busy += s->isPlaying();
  // After 0.2 s only the 0.15 s sound has ended, which makes pool[0] the one to be reused. Six
  // more frames reach 0.8 s, past the longest at 0.75 s.
  EXPECT_EQ(busy, 3);
  AudioSource* reused = idle();
  EXPECT_EQ(reused, pool[0]);
  Frames(6);
  for (AudioSource* s : pool) EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheLogRecordsEveryPlayWithItsTimeAndVolumes) {
  AudioSource* s = Source();
  s->clip = Clip("coin_get", 0.1f);
  s->volume = 0.5f;
  Frames(3);
  s->Play();
  AudioListener::SetVolume(0);  // sound switched off by the player
  s->volume = 2;  // clamped
  s->Play();
  // Each entry keeps the volumes of its own moment: the first still shows a master volume of 1
  // although it was set to 0 afterwards.
  const auto plays = audio().PlaysSince(0);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "coin_get");
  EXPECT_NEAR(plays[0].time, 0.3, 1e-9);
  EXPECT_EQ(plays[0].frame, 3u);
  EXPECT_EQ(plays[0].volume, 0.5f);
  EXPECT_EQ(plays[0].masterVolume, 1);
  EXPECT_EQ(plays[1].volume, 1);
  EXPECT_EQ(plays[1].masterVolume, 0);
  // PlaysSince() leaves out the entry with the given number, so passing the last one seen returns
  // only newer plays.
  EXPECT_EQ(audio().PlaysSince(plays[0].sequence).size(), 1u);
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
}

// A device that records what reaches it.
class RecordingDevice : public AudioDevice {
 public:
  VoiceId Play(const std::shared_ptr<AudioClip>&, float volume, bool loop) override {
    calls.push_back(Concat("play ", volume, loop ? " loop" : ""));
    // Counts up before returning, so the first voice is 1, the number the expected calls below
    // refer to.
    return ++next;
  }
  void Stop(VoiceId v) override { calls.push_back(Concat("stop ", v)); }
  // Voices never end by themselves here, so a stop in the record comes from the audio system.
  bool IsPlaying(VoiceId) const override { return true; }
  void SetVolume(VoiceId v, float volume) override { calls.push_back(Concat("volume ", v, " ", volume)); }
  void SetMasterVolume(float volume) override { calls.push_back(Concat("master ", volume)); }
  std::vector<std::string> calls;
  VoiceId next = 0;
};

TEST_F(AudioSourceTest, ADeviceGetsPlaysStopsAndVolumeChanges) {
  auto device = std::make_unique<RecordingDevice>();
  // Ownership moves to the audio system on the next line; the raw pointer is kept to read the
  // calls afterwards.
  RecordingDevice* d = device.get();
  audio().SetDevice(std::move(device));
  AudioSource* s = Source();
  s->clip = Clip("loop", 1);
  s->loop = true;
  s->volume = 0.5f;
  s->Play();
  s->volume = 0.25f;
  Frames(1);  // the change reaches the device within the frame
  Frames(1);
  AudioListener::SetVolume(0.5f);
  s->Stop();
  // The master volume arrives as soon as the device is set, before any play. Two frames ran after
  // the volume change but it appears once, because an unchanged volume is not sent again.
  EXPECT_EQ(d->calls, (std::vector<std::string>{"master 1", "play 0.5 loop", "volume 1 0.25", "master 0.5", "stop 1"}));
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, ASoundSwitchedOffBeforeTheDeviceOpensStaysOff) {
  // The desktop opens its sound device after the first frame, once the settings have been read.
  AudioListener::SetVolume(0);
  auto device = std::make_unique<RecordingDevice>();
  RecordingDevice* d = device.get();
  audio().SetDevice(std::move(device));
  EXPECT_EQ(d->calls, (std::vector<std::string>{"master 0"}));
}

}  // namespace
