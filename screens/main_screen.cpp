/*
 * Ties the settings panel to the end events of its animation and starts play on a touch. Awake
 * keeps the subscription's token, which OnDestroy needs to end it: the callback captures this and
 * must not outlive the screen.
 */
#include "screens/main_screen.h"

#include "gameplay/game_play.h"
#include "platform/animation/animator.h"
#include "platform/core/type_registry.h"
#include "presentation/auto_desactive.h"

ENGINE_COMPONENT(MainScreen, "MainScreen") {
  t.Field("SettingAnimator", &MainScreen::SettingAnimator);
  t.Field("SettingAnimEvent", &MainScreen::SettingAnimEvent);
  t.Handler("ClickSetting", &MainScreen::ClickSetting);
  t.Handler("CloseSetting", &MainScreen::CloseSetting);
}

void MainScreen::Awake() {
  if (SettingAnimEvent) m_animFinished = SettingAnimEvent->onAnimFinished.Subscribe([this] { OnSettingAnimFinished(); });
}

void MainScreen::OnDestroy() {
  if (SettingAnimEvent) SettingAnimEvent->onAnimFinished.Unsubscribe(m_animFinished);
}

void MainScreen::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (GamePlay::Instance) GamePlay::Instance->Play();
}
