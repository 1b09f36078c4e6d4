/*
 * Reads and flips the stored vibration choice. Unlike the sound switch it has no second state to
 * keep in step, so a toggle is one write followed by redrawing the sprite from the stored value.
 */
#include "screens/vibrator_button.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

ENGINE_COMPONENT(VibratorButton, "VibratorButton") {
  t.Field("img", &VibratorButton::img);
  t.Field("onSprite", &VibratorButton::onSprite);
  t.Field("offSprite", &VibratorButton::offSprite);
}

void VibratorButton::UpdateVibratorButton() { ShowOn(GGame::Game::User().VibratorEnable.Value()); }

void VibratorButton::ToggleVibrator() {
  BoolAttrValue& vibration = GGame::Game::User().VibratorEnable;
  vibration.SetValue(!vibration.Value());
  UpdateVibratorButton();
}
