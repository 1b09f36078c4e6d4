/*
 * Lists TestEvent in the static class table, from which Init instantiates it.
 */
#include "framework/test_event.h"

#include "framework/event_registry.h"
#include "platform/core/log.h"

GEVENT_CLASS(TestEvent, EventModules::Framework, "EventName.Test");

void TestEvent::Run() { engine::Debug::Log("test"); }
