#pragma once
// The vibration switch: flips User.VibratorEnable, which every haptic tick reads.
#include "screens/setting_toggle.h"

class VibratorButton : public SettingToggle {
 public:
  void UpdateVibratorButton();
  void ToggleVibrator();

 protected:
  void Refresh() override { UpdateVibratorButton(); }
  void Toggle() override { ToggleVibrator(); }
};
