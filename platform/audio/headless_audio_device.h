#pragma once
// A device that plays nothing but keeps time: a voice lasts its clip's length on the given clock
// (the engine's unscaled time, which the headless runner advances virtually), so code that
// waits for a sound to end behaves as it would with speakers, pausing included.
#include <functional>
#include <unordered_map>

#include "platform/audio/audio_device.h"

namespace engine {

class HeadlessAudioDevice : public AudioDevice {
 public:
  explicit HeadlessAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId, float) override {}
  void SetMasterVolume(float) override {}

  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    double end;
    bool loop;
  };
  std::function<double()> clock_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
