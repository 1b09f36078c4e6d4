#include "gameplay/screen_flow.h"

#include "platform/core/engine_instance.h"

namespace {
// Per session, and empty once the registered component is gone.
engine::EngineInstance<engine::Component> g_screens;
}  // namespace

ScreenFlow* ScreenFlow::Current() { return dynamic_cast<ScreenFlow*>(g_screens.Get()); }

void ScreenFlow::Register(engine::Component& screens) { g_screens = &screens; }
