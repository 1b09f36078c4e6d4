#pragma once
// The hall (home) screen: a touch on its own area starts play; its settings panel opens and closes
// with an animator whose end events reach it through an AnimationEvent relay on the panel.
#include "framework/change_event.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"
#include "screens/setting_panel_switch.h"

class AnimationEvent;

class MainScreen : public SettingPanelSwitch, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::Animator> SettingAnimator;
  engine::Ref<AnimationEvent> SettingAnimEvent;

  void Awake() override;
  void OnDestroy() override;
  // A touch on the hall outside its buttons: reset the level and play.
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  engine::Animator* PanelAnimator() const override { return SettingAnimator.Get(); }

 private:
  ChangeEvent<>::Token m_animFinished = 0;
};
