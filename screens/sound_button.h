#pragma once
// The sound switch: the stored choice (User.SoundEnable) sets the master volume to 1 or 0.
#include "screens/setting_toggle.h"

class SoundButton : public SettingToggle {
 public:
  void UpdateSoundButton();
  // Flips the choice when the master volume is exactly 0 or 1; any other volume (set by
  // something else) is only put back to what the stored choice says.
  void ToggleSound();

 protected:
  void Refresh() override { UpdateSoundButton(); }
  void Toggle() override { ToggleSound(); }
};
