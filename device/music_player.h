#pragma once
// Loops the background music while the profile's MusicEnable is on, following the switch as it
// changes. It has a source of its own, apart from the effects' pool, so the music never holds a
// pool source or is trimmed with them.
#include <memory>

#include "framework/change_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MusicPlayer : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> music;

  void Start() override;
  void OnDestroy() override;

  bool IsPlaying() const;

 private:
  void Follow(bool on);

  engine::Ref<engine::AudioSource> m_source;
  ChangeEvent<const bool&>::Token m_subscription = 0;
};
