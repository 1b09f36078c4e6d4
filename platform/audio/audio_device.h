#pragma once
// The sound output an AudioSystem plays through. The desktop front end implements it on its
// mixer; HeadlessAudioDevice stands in everywhere else.
//
// Contract: Play starts the clip at the given volume (0..1, before the master volume) and
// returns an id for that playing voice (0 when it cannot play). A voice stops by itself at the
// clip's end unless it loops; IsPlaying is false from then on, and for ids it does not know.
// Calls with an id of a voice that has ended do nothing. All calls come from the main thread.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
