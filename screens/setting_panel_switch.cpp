/*
 * Plays the open and close clips, while one flag holds which comes next and the other whether one
 * still runs.
 */
#include "screens/setting_panel_switch.h"

#include "platform/animation/animator.h"

void SettingPanelSwitch::ClickSetting() {
  if (m_settingAniming) return;
  if (engine::Animator* anim = PanelAnimator()) anim->Play(m_settingClose ? "Open" : "Close");
  m_settingClose = !m_settingClose;
  m_settingAniming = true;
}

void SettingPanelSwitch::CloseSetting() {
  // This shows the last frame at once, so no end event is awaited and the busy flag is cleared
  // here.
  if (engine::Animator* anim = PanelAnimator()) anim->Play("Close", 0, 1.0f);
  m_settingClose = true;
  m_settingAniming = false;
}
