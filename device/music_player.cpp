/*
 * Ties one looping source to the MusicEnable setting. Start creates the source and subscribes to
 * the setting, and both the initial value and later changes go through Follow.
 */
#include "device/music_player.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

using namespace engine;

ENGINE_COMPONENT(MusicPlayer, "MusicPlayer") { t.Field("music", &MusicPlayer::music); }

void MusicPlayer::Start() {
  AudioSource* source = gameObject().AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->clip = music;
  m_source = source;
  // The event reports later assignments only, so the current value is passed to Follow by hand;
  // m_source must be set before that, or Follow returns early.
  BoolAttrValue& enabled = GGame::Game::User().MusicEnable;
  m_subscription = enabled.onChanged.Subscribe([this](const bool& on) { Follow(on); });
  Follow(enabled.Value());
}

void MusicPlayer::OnDestroy() {
  // The handler captures this, so it must not outlive the component. Tokens start at 1; 0 means
  // Start never subscribed.
  if (m_subscription) GGame::Game::User().MusicEnable.onChanged.Unsubscribe(m_subscription);
}

bool MusicPlayer::IsPlaying() const { return m_source && m_source->isPlaying(); }

void MusicPlayer::Follow(bool on) {
  if (!m_source || !music) return;
  if (!on) {
    m_source->Stop();
  } else if (!m_source->isPlaying()) {
    m_source->Play();  // only when silent: switching on again must not restart the tune
  }
}
