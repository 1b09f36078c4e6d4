// The mixer device on SDL's dummy audio driver: voices start, end, stop and change volume as
// the AudioDevice contract says, without a sound card.
#include "platform/backend/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "tests/platform/backend/sdl/mixer_volumes.h"

using namespace engine;
using mixertest::PlayingChannelVolumes;

namespace {

// A sawtooth from -10000 to 9600 that repeats every 50 samples. The length counts samples over all
// channels: two seconds of mono at 22050 make 44100, and stereo needs twice that.
std::shared_ptr<AudioClip> Tone(float seconds, int channels = 1, int frequency = 22050) {
  const size_t frames = static_cast<size_t>(seconds * static_cast<float>(frequency));
  std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return AudioClip::FromSamples("tone", channels, frequency, std::move(samples));
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces a driver already set in the environment, and has to come before Open, which starts
    // the audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string reason;
    device = SdlAudioDevice::Open(reason);
    // A skip in SetUp keeps the test body from running, so the tests use the device without
    // checking it for null.
    if (!device) GTEST_SKIP() << "no audio device, not even the dummy one: " << reason;
  }
  std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, VoicesPlayUntilStoppedAndIdsAreNotReused) {
  const auto clip = Tone(2.0f);
  const VoiceId a = device->Play(clip, 0.5f, false);
  const VoiceId b = device->Play(clip, 1.0f, true);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  device->Stop(a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_TRUE(device->IsPlaying(b));
  device->Stop(a);  // already over: nothing
  device->SetVolume(a, 0.3f);
  const VoiceId c = device->Play(clip, 1.0f, false);  // may take a's channel, never its id
  EXPECT_NE(c, a);
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_FALSE(device->IsPlaying(0));
  EXPECT_FALSE(device->IsPlaying(987654));
}

TEST_F(SdlAudioDeviceTest, AShortClipEndsByItself) {
  const VoiceId v = device->Play(Tone(0.05f, 2, 44100), 1.0f, false);
  ASSERT_NE(v, 0u);
  // Waits at most 200 * 10 ms = 2 s for a clip of 0.05 s, and stops as soon as the voice is over.
  for (int i = 0; i < 200 && device->IsPlaying(v); ++i) SDL_Delay(10);
  EXPECT_FALSE(device->IsPlaying(v));
}

TEST_F(SdlAudioDeviceTest, ClipsWithoutSoundAreRefused) {
  EXPECT_EQ(device->Play(nullptr, 1, false), 0u);
  EXPECT_EQ(device->Play(AudioClip::FromSamples("empty", 1, 22050, {}), 1, false), 0u);
}

TEST_F(SdlAudioDeviceTest, VoiceVolumeTimesTheMasterReachesTheMixerClamped) {
  const VoiceId v = device->Play(Tone(2.0f), 2.0f, true);  // above 1: full
  ASSERT_NE(v, 0u);
  // The list has one entry per playing channel, so comparing it with a single value also shows
  // that nothing else is playing.
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME});
  device->SetMasterVolume(0.5f);  // reaches the voice already playing
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME / 2});
  device->SetVolume(v, 0.5f);
  // The master is still at one half, so 128 * 0.5 * 0.5 = 32.
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME / 4});
  // SDL_mixer takes a negative volume as a question and leaves the channel as it is, so silence
  // here means the value was clamped to 0 first.
  device->SetVolume(v, -1.0f);
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{0});
  device->SetVolume(v, 1.0f);
  // With the voice back at 1, a master above 1 counts as 1 and the channel is at its full 128.
  device->SetMasterVolume(3.0f);
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME});
}

}  // namespace
