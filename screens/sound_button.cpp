/*
 * Keeps the stored choice, the master volume and the sprite in step. A toggle writes volume and
 * choice, then UpdateSoundButton derives volume and sprite from the choice again.
 */
#include "screens/sound_button.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/audio/audio_system.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

using engine::AudioListener;

ENGINE_COMPONENT(SoundButton, "SoundButton") {
  t.Field("img", &SoundButton::img);
  t.Field("onSprite", &SoundButton::onSprite);
  t.Field("offSprite", &SoundButton::offSprite);
}

void SoundButton::UpdateSoundButton() {
  const bool on = GGame::Game::User().SoundEnable.Value();
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  ShowOn(on);
}

void SoundButton::ToggleSound() {
  BoolAttrValue& sound = GGame::Game::User().SoundEnable;
  // The direction comes from the volume, not from the stored choice. At 0.5 neither branch runs
  // and the choice stays.
  if (AudioListener::volume() == 0.0f) {
    AudioListener::SetVolume(1);
    sound.SetValue(true);
  } else if (AudioListener::volume() == 1.0f) {
    AudioListener::SetVolume(0);
    sound.SetValue(false);
  }
  UpdateSoundButton();
}
