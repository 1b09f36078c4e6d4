#pragma once
// A settings panel of its own (the HUD's): a button opens and closes it with its animator. It
// listens to nothing: the clips' end events call OnSettingAnimFinished on it.
#include "platform/core/object.h"
#include "screens/setting_panel_switch.h"

class SettingMenu : public SettingPanelSwitch {
 public:
  engine::Ref<engine::Animator> Anim;

 protected:
  engine::Animator* PanelAnimator() const override { return Anim.Get(); }
};
