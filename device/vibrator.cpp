/*
 * Reads the player's setting afresh at each light, medium, impact or default request, so a change
 * applies to the next one. Light, medium and impact requests all give the same light tick.
 */
#include "device/vibrator.h"

#include "device/vibrator_android.h"
#include "framework/game.h"
#include "framework/user.h"
#include "platform/device/vibration.h"

namespace {

bool VibrationAllowed() { return GGame::Game::User().VibratorEnable.Value(); }

}  // namespace

void Vibrator::VibratorLight() {
  if (!VibrationAllowed()) return;
  VibratorAndroid* device = VibratorAndroid::Instance.Get();
  // Without a live component, or during its cool-down, the tick is dropped, not queued.
  if (device && device->m_isVibratoring) device->PlayLightShake();
}

void Vibrator::VibratorMedium() { VibratorLight(); }

void Vibrator::ImpactLight() { VibratorLight(); }

void Vibrator::Vibrate() {
  if (VibrationAllowed()) engine::Vibration::Current().PlayDefault();
}

// Kept as operations callers may name; neither vibrates.
void Vibrator::VibratorHeavy() {}

void Vibrator::VibrateDefault() {}
