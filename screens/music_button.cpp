/*
 * A settings switch over the user's MusicEnable value. ToggleMusic stores the inverted value
 * before UpdateMusicButton reads it back, so the picture follows the setting and not the click.
 */
#include "screens/music_button.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

ENGINE_COMPONENT(MusicButton, "MusicButton") {
  t.Field("img", &MusicButton::img);
  t.Field("onSprite", &MusicButton::onSprite);
  t.Field("offSprite", &MusicButton::offSprite);
}

void MusicButton::UpdateMusicButton() { ShowOn(GGame::Game::User().MusicEnable.Value()); }

void MusicButton::ToggleMusic() {
  BoolAttrValue& music = GGame::Game::User().MusicEnable;
  music.SetValue(!music.Value());
  UpdateMusicButton();
}
