#pragma once
// The colour marks switch: flips User.ColorMarks, which puts a shape per colour on every car, start
// marker and bay while it is on.
#include "screens/setting_toggle.h"

class ColorMarksButton : public SettingToggle {
 protected:
  void Refresh() override;
  void Toggle() override;
};
