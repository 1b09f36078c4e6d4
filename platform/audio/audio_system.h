#pragma once
// AudioSystem: the engine's sound output. It holds the device (headless until a front end sets
// its own), the master volume, and a log of every sound started, which tests and the headless
// runner read. Sounds run on real (unscaled) time: pausing the game does not pause them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace engine {

class AudioSource;

struct AudioPlayRecord {
  uint64_t sequence = 0;
  std::string clip;
  double time = 0;  // unscaled seconds
  uint64_t frame = 0;
  float volume = 1;
  float masterVolume = 1;
  bool loop = false;
};

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  static AudioSystem& Current();

  // Replaces the device. Set it before anything plays: voices of the old device are forgotten.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }

  float masterVolume() const { return masterVolume_; }
  // Clamped to 0..1.
  void SetMasterVolume(float volume);

  // Plays with a sequence number greater than `after`, oldest first (the most recent 4096 are
  // kept).
  std::vector<AudioPlayRecord> PlaysSince(uint64_t after) const;
  uint64_t lastPlaySequence() const { return sequence_; }

 private:
  friend class AudioSource;
  VoiceId Start(AudioSource& source);
  void Forget(AudioSource& source);
  void SyncVolumes();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::unique_ptr<AudioDevice> device_;
  float masterVolume_ = 1;
  std::vector<AudioPlayRecord> log_;
  uint64_t sequence_ = 0;
  std::vector<AudioSource*> sounding_;  // sources with a voice
};

// The listener's master volume, as game code reaches it.
class AudioListener {
 public:
  static float volume() { return AudioSystem::Current().masterVolume(); }
  static void SetVolume(float volume) { AudioSystem::Current().SetMasterVolume(volume); }
};

}  // namespace engine
