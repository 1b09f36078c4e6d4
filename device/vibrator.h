#pragma once
// Short vibrations for game events, as every caller asks for them: each checks the player's
// vibration setting (User.VibratorEnable) and hands the light tick to VibratorAndroid, whose
// cool-down drops ticks that come too close together.
class Vibrator {
 public:
  static void VibratorLight();
  static void VibratorMedium();
  static void ImpactLight();
  // The device's default vibration, when the player allows vibration.
  static void Vibrate();
  static void VibratorHeavy();
  static void VibrateDefault();
};
