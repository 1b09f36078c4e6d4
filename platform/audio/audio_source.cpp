/*
 * Ties one device voice to the life of a component. Play keeps the id that AudioSystem returns in
 * voice_, where 0 means no voice, and Stop, which also runs on disable and destroy, ends that
 * voice and takes the source off the system's list. Awake only arms playWhenEnabled_; the next
 * OnEnable uses it up.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/type_registry.h"

namespace engine {

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) {
    Debug::LogWarning(Concat("sound on \"", gameObject().name(), "\": cannot play ",
                             clip ? "while switched off" : "without a clip"));
    return;
  }
  AudioSystem& audio = AudioSystem::Current();
  // Start returns a new id, so the old voice has to be stopped while its id is still known.
  if (voice_) audio.device().Stop(voice_);
  voice_ = audio.Start(*this);
}

void AudioSource::Stop() {
  if (!voice_) return;
  if (auto* audio = Engine::Current().FindModule<AudioSystem>()) {
    audio->device().Stop(voice_);
    audio->Forget(*this);
  }
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  auto* audio = Engine::Current().FindModule<AudioSystem>();
  return audio && audio->device().IsPlaying(voice_);
}

void AudioSource::Awake() { playWhenEnabled_ = playOnAwake; }

void AudioSource::OnEnable() {
  if (!playWhenEnabled_) return;
  // Used up even without a clip, so one assigned later does not start at the next enable.
  playWhenEnabled_ = false;
  if (clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

ENGINE_COMPONENT(AudioSource, "AudioSource") {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
