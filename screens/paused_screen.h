#pragma once
// The pause overlay: game time stands still while it is up, and a tap anywhere on it closes it.
#include "platform/ui/pointer_handlers.h"
#include "screens/ui_screen.h"

class PausedScreen : public UISingletonScreen<PausedScreen>, public engine::IPointerClickHandler {
 public:
  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};
