#pragma once
// SdlAudioDevice: the engine's sound output on SDL2_mixer. Each clip is converted once to the
// device's format and kept; each voice plays on a mixer channel, at its volume times the master
// volume.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // nullptr with `reason` set when there is no sound device to open.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& reason);
  ~SdlAudioDevice() override;

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterVolume(float volume) override;

 private:
  struct Voice {
    VoiceId id = 0;
    float volume = 1;
  };
  struct Sound {
    std::weak_ptr<AudioClip> clip;
    std::vector<uint8_t> data;  // in the device's format; the chunk points into it
    void* chunk = nullptr;      // Mix_Chunk
  };
  SdlAudioDevice() = default;
  // SDL's audio and the mixer; false with `reason` when either cannot start.
  static bool OpenMixer(std::string& reason);
  void* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  // Interleaved 16-bit samples to the mixer's format, channels and rate; false with `problem`.
  bool Convert(const std::vector<int16_t>& samples, int channels, int frequency, std::vector<uint8_t>& out,
               std::string& problem) const;
  int ChannelOf(VoiceId voice) const;
  void ApplyVolume(int channel);

  int frequency_ = 0, channels_ = 0;
  uint16_t format_ = 0;
  float master_ = 1;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;  // by mixer channel
  std::unordered_map<const AudioClip*, Sound> sounds_;
};

}  // namespace engine
