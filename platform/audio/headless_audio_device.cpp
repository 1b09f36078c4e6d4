/*
 * Stands in for a sound output by storing when each voice ends and comparing that with the clock.
 */
#include "platform/audio/headless_audio_device.h"

namespace engine {

VoiceId HeadlessAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float /*volume*/, bool loop) {
  if (!clip) return 0;
  const double now = clock_();
  std::erase_if(voices_, [&](const auto& v) { return !v.second.loop && v.second.end <= now; });
  const VoiceId id = next_++;
  // A 2 second clip started at 10 ends at 12: still playing at 11.9, ended at exactly 12.
  voices_[id] = {now + clip->length(), loop};
  return id;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it != voices_.end() && (it->second.loop || clock_() < it->second.end);
}

}  // namespace engine
