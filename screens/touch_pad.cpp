/*
 * Passes pointer down, drag and up events on unchanged. The controller is looked up for each
 * event, so touches are dropped while there is none.
 */
#include "screens/touch_pad.h"

#include "gameplay/game_play.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(TouchPad, "TouchPad") {}

void TouchPad::OnPointerDown(engine::PointerEventData& eventData) {
  if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
}

void TouchPad::OnDrag(engine::PointerEventData& eventData) {
  if (GamePlay::Instance) GamePlay::Instance->OnDrag(eventData);
}

void TouchPad::OnPointerUp(engine::PointerEventData& eventData) {
  if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}
