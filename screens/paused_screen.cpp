/*
 * Sets the time scale to 0 on start and to 1 on destruction, so a tap only has to destroy the
 * object to resume.
 */
#include "screens/paused_screen.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(PausedScreen, "PausedScreen") {}

void PausedScreen::Start() { engine::Time::SetTimeScale(0); }

void PausedScreen::OnDestroy() {
  UISingletonScreen<PausedScreen>::OnDestroy();
  engine::Time::SetTimeScale(1);
}

void PausedScreen::OnPointerClick(engine::PointerEventData& /*eventData*/) { engine::Destroy(&gameObject()); }
