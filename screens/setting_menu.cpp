/*
 * Registers the settings panel with its animator field and the inherited click and animation-end
 * handlers, whose logic is in SettingPanelSwitch.
 */
#include "screens/setting_menu.h"

#include "platform/animation/animator.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(SettingMenu, "SettingMenu") {
  t.Field("Anim", &SettingMenu::Anim);
  t.Handler("ClickSetting", &SettingMenu::ClickSetting);
  t.Handler("CloseSetting", &SettingMenu::CloseSetting);
  t.Handler("OnSettingAnimFinished", &SettingMenu::OnSettingAnimFinished);
}
