#pragma once
// The music switch: flips User.MusicEnable, which the music player follows.
#include "screens/setting_toggle.h"

class MusicButton : public SettingToggle {
 public:
  void UpdateMusicButton();
  void ToggleMusic();

 protected:
  void Refresh() override { UpdateMusicButton(); }
  void Toggle() override { ToggleMusic(); }
};
