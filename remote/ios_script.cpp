/*
 * Registers a component whose one action is to log a line at start.
 */
#include "remote/ios_script.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(IOSScript, "IOSScript") {}

void IOSScript::Start() {
  engine::Debug::Log("IOSScript: the tracking-consent status is not examined: this platform is not iOS");
}
