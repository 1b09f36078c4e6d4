#pragma once
// AudioSource: plays a clip. Only a source that is switched on plays; switching it off stops
// it. With `playOnAwake` it plays its clip when it is first switched on after it
// wakes (created or cloned onto an active object); switching it on again later does not replay, so a pool can reuse a source without
// a stray sound. Volume changes reach a playing sound within the frame; `loop` is read when
// playing starts.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;

  // Starts the clip from its beginning (again, if it was playing). Logged and ignored without
  // a clip or while switched off.
  void Play();
  void Stop();
  // True from Play until the clip has ended (never, when looping) or Stop.
  bool isPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;
  float sentVolume_ = 1;
  bool playWhenEnabled_ = false;  // woken with playOnAwake, not yet switched on
};

}  // namespace engine
