/*
 * Owns the output device, starts voices for sources and logs each successful start. Start lists
 * the source in sounding_, and a hook in the Render phase runs SyncVolumes, which drops sources
 * whose voice has ended and sends on changed volumes. Source volume and master volume reach the
 * device separately, each clamped to 0..1.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/core/game_object.h"

namespace engine {
namespace {
constexpr size_t kKeptPlays = 4096;
}  // namespace

// The default device reads the time through a reference to the engine, so the engine must outlive
// it.
AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), device_(std::make_unique<HeadlessAudioDevice>([&engine] { return engine.time().unscaledTime; })) {
  hook_ = engine_.AddHook(EnginePhase::Render, [this] { SyncVolumes(); });
}

// The hook captures this and must not outlive the system.
AudioSystem::~AudioSystem() { engine_.RemoveHook(hook_); }

AudioSystem& AudioSystem::Current() { return Engine::Current().GetModule<AudioSystem>(); }

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  // Ids belong to the device that issued them; a kept one could match an unrelated voice on the
  // new device.
  for (AudioSource* s : sounding_) s->voice_ = 0;
  sounding_.clear();
  device_ = std::move(device);
  device_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  device_->SetMasterVolume(masterVolume_);
}

std::vector<AudioPlayRecord> AudioSystem::PlaysSince(uint64_t after) const {
  std::vector<AudioPlayRecord> out;
  for (const AudioPlayRecord& r : log_)
    if (r.sequence > after) out.push_back(r);
  return out;
}

VoiceId AudioSystem::Start(AudioSource& source) {
  const float volume = std::clamp(source.volume, 0.0f, 1.0f);
  const VoiceId voice = device_->Play(source.clip, volume, source.loop);
  if (voice == 0) return 0;
  // Stored unclamped because SyncVolumes compares it with the raw volume: for 1.5, storing 1 would
  // cause a needless SetVolume at the next sync.
  source.sentVolume_ = source.volume;
  if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
  // Dropping the oldest record leaves sequence_ counting, so numbers a reader has remembered stay
  // valid for PlaysSince.
  if (log_.size() >= kKeptPlays) log_.erase(log_.begin());
  log_.push_back({++sequence_, source.clip->name, engine_.time().unscaledTime, engine_.time().frameCount, volume,
                  masterVolume_, source.loop});
  return voice;
}

void AudioSystem::Forget(AudioSource& source) { std::erase(sounding_, &source); }

void AudioSystem::SyncVolumes() {
  // Sounds that have ended need no more volume changes.
  std::erase_if(sounding_, [this](const AudioSource* s) { return !device_->IsPlaying(s->voice_); });
  for (AudioSource* s : sounding_)
    if (s->volume != s->sentVolume_) {
      s->sentVolume_ = s->volume;
      device_->SetVolume(s->voice_, std::clamp(s->volume, 0.0f, 1.0f));
    }
}

}  // namespace engine
