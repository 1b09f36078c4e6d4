#pragma once
// The full-screen receiver of touches on the lot (touches no HUD button takes): it hands them to
// the game controller when there is one.
#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

class TouchPad : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};
