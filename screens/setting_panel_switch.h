#pragma once
// Opening and closing a settings panel with an animator that has the states "Open" and "Close".
// A click while an open or close animation plays is dropped; the panel is closed at once whenever
// its owner is switched on or off, so it always shows closed. The end of each animation must call
// OnSettingAnimFinished, or every click after the first is dropped.
#include "platform/core/component.h"

namespace engine {
class Animator;
}

class SettingPanelSwitch : public engine::Component {
 public:
  // Bound to the settings button.
  void ClickSetting();
  void OnSettingAnimFinished() { m_settingAniming = false; }
  // Jumps to the end of "Close".
  void CloseSetting();

  void OnEnable() override { CloseSetting(); }
  void OnDisable() override { CloseSetting(); }

  bool m_settingClose = true;
  bool m_settingAniming = false;

 protected:
  virtual engine::Animator* PanelAnimator() const = 0;
};
