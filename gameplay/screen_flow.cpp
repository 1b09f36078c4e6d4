#include "gameplay/screen_flow.h"

#include "platform/core/component.h"

namespace {
// A handle: it reads empty once the registered component is destroyed, so an ended session leaves
// no screens behind.
engine::Ref<engine::Component> g_screens;
}  // namespace

ScreenFlow* ScreenFlow::Current() { return dynamic_cast<ScreenFlow*>(g_screens.Get()); }

void ScreenFlow::Register(engine::Component& screens) { g_screens = &screens; }
